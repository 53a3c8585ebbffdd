// Member resolution: moves each pending field and method to the class its
// owner names, or drops it.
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
