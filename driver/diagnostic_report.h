// The diagnostics of a run on standard error, in the form compilers use, so
// that editors and CI jobs can point at each one.
#pragma once

#include <string>

#include "catalogue/catalogue.h"

// The standard-error line of `diagnostic`: "FILE:LINE: warning: MESSAGE
// [CODE]", where FILE is the scan root joined with a source file's relative
// path, or the configuration file's name; "tomewright: warning: MESSAGE
// [CODE]" for one without a source.
std::string diagnosticLine(const Catalogue& catalogue, const Diagnostic& diagnostic);

// The last line after the diagnostics: their count, then the count of each
// code that occurred, in the order of the codes ("tomewright: 3 warnings: 2
// unknown-key, 1 cut-line").
std::string diagnosticCountLine(const Catalogue& catalogue);

// Writes the line of every diagnostic, in the catalogue's order, and the
// count line, when there is any diagnostic and `warnings` is on.
void reportDiagnostics(const Catalogue& catalogue);
