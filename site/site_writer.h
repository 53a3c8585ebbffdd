// The reference site: a sorted, searchable site beside the design's, in
// "site/" of the current directory.
#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"

// Prints "Writing site", creates "site/" and writes the overview, the kind
// listings, a page per object and per datablock, the unattached members, the
// search index script, the stylesheet and the search script. A file that
// cannot be created or written is named on standard error by the output
// file; the writer goes on with the rest, prints "Outfile creation failed"
// once at the end and returns false. Only reads the catalogue and the
// settings.
bool writeSite(const Catalogue& catalogue, const RunSettings& settings);
