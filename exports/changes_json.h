// The comparison's report as one JSON document, "changes.json", for scripts
// and CI jobs.
#pragma once

#include <string>

#include "catalogue/api_changes.h"

class Catalogue;

// The report's file name in the output directory.
inline constexpr char kChangesJsonFileName[] = "changes.json";

// The report as JSON, one line ended by "\n": an object whose keys are, in
// this order, "format" (1), "generator", "old" and "new" (each
// {"generator", "root"} of its catalogue), "added", "removed" (each entry
// {"kind", "name", "class" for a member, "source"}) and "changed" (each entry
// with its "changes", each {"member", "old", "new"}).
std::string changesDocument(const ApiChanges& changes);

// Writes changes.json into the current directory when the run made a
// comparison; prints no console line. A file that cannot be created or
// written is named on standard error by the output file. Returns false in
// that case, true otherwise (also when there is nothing to write).
bool writeChanges(const Catalogue& catalogue);
