// The diagnostics of a run on standard error, in the form compilers use, so
// that editors and CI jobs can point at each one.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "platform/output_file.h"

// The standard-error line of `diagnostic`: "FILE:LINE: warning: MESSAGE
// [CODE]", where FILE is the scan root joined with a source file's relative
// path, or the configuration file's name; "FILE: warning: MESSAGE [CODE]"
// for a source file or directory with no line (line 0); "tomewright:
// warning: MESSAGE [CODE]" for one without a source.
std::string diagnosticLine(const Catalogue& catalogue, const Diagnostic& diagnostic);

// The last line after the diagnostics: their count, then the count of each
// code that occurred, in the order of the codes ("tomewright: 3 warnings: 2
// unknown-key, 1 cut-line").
std::string diagnosticCountLine(const Catalogue& catalogue);

// When the count line is written.
enum class CountLine {
  WithWarnings,  // only with the diagnostics' lines
  Always,        // also when `warnings` is off
};

// Writes the line of every diagnostic, in the catalogue's order, and the
// count line, when there is any diagnostic and the `warnings` setting is on; with
// CountLine::Always the count line comes whatever `warnings` says.
void reportDiagnostics(const Catalogue& catalogue, const RunSettings& settings,
                       CountLine countLine = CountLine::WithWarnings);

// The closing line of the files that could not be created or written: their
// count, then the count of each reason, the most frequent first and reasons
// of equal count in the order first met ("tomewright: 3 files could not be
// written: 2 No space left on device, 1 Permission denied"; "1 file could
// not be written" for one).
std::string outputFailureLine(const std::vector<OutputFailureCount>& failures);

// Writes that line when any file failed, whatever `warnings` says.
void reportOutputFailures(const std::vector<OutputFailureCount>& failures);
