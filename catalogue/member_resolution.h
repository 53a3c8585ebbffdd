// Member resolution: moves each pending field, method and callback to the
// class its owner names, and hands class descriptions to their class.
#pragma once

class Catalogue;

// Moves every pending field, in discovery order, to the first object whose
// name equals its owner byte for byte, else to the first such datablock,
// else to unattachedFields with an unknown-owner diagnostic. Leaves
// pendingFields empty.
void attachFields(Catalogue& catalogue);

// The same for pendingMethods, into unattachedMethods; a method that goes to
// a datablock also gets a hidden-method diagnostic.
void attachMethods(Catalogue& catalogue);

// The same for pendingCallbacks, into unattachedCallbacks.
void attachCallbacks(Catalogue& catalogue);

// Hands every pending class description, in discovery order, to the class
// its owner names: the first object of that name, else the first datablock,
// else the first event. A class keeps the first description it is given.
// A description whose owner names no class gets an unknown-owner diagnostic
// and is dropped. Leaves pendingDescriptions empty.
void attachDescriptions(Catalogue& catalogue);
