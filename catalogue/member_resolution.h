// Member resolution: moves each pending field, method and callback of a
// scan to the class its owner names, hands class descriptions to their
// class and gives classes their parents.
#pragma once

class Catalogue;
struct ScanState;

// Moves every pending field of `scan`, in discovery order, to the first
// object whose name equals its owner byte for byte, else to the first such
// datablock, else to unattachedFields with an unknown-owner diagnostic.
// Leaves pendingFields empty.
void attachFields(Catalogue& catalogue, ScanState& scan);

// The same for pendingMethods, into unattachedMethods; a method that goes to
// a datablock also gets a hidden-method diagnostic.
void attachMethods(Catalogue& catalogue, ScanState& scan);

// The same for pendingCallbacks, into unattachedCallbacks.
void attachCallbacks(Catalogue& catalogue, ScanState& scan);

// Hands every pending class description, in discovery order, to the class
// its owner names: the first object of that name, else the first datablock,
// else the first event. A class keeps the first description it is given.
// A description whose owner names no class gets an unknown-owner diagnostic
// and is dropped. Leaves pendingDescriptions empty.
void attachDescriptions(Catalogue& catalogue, ScanState& scan);

// What follows the scan, in this order: fields, methods, callbacks and
// descriptions attached, then the parents resolved from the class heads
// (resolveParents).
void resolveMembers(Catalogue& catalogue, ScanState& scan);
