// Entry pages that replace one another: names the site writes twice, or that
// differ only in ASCII letter case (the same file on a case-insensitive file
// system).
#pragma once

#include <vector>

#include "catalogue/diagnostics.h"

class Catalogue;

// Gives, in the order the HTML writer writes the entry pages (functions,
// objects, datablocks, events, variables), a page-collision diagnostic for
// each entry whose page file name equals that of an entry page before it or
// of a fixed page (the main and kind index pages), and a page-case-collision
// one for each other entry whose name equals such a name but for ASCII
// letter case. At most one diagnostic per entry.
std::vector<Diagnostic> pageCollisions(const Catalogue& catalogue);
