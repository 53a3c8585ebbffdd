// Diagnostics on standard error.
#include "driver/diagnostic_report.h"

#include <algorithm>
#include <cstddef>

#include "platform/directory.h"
#include "platform/standard_error.h"

// Turns the catalogue's diagnostics and the counts of failed output files into lines on standard
// error. Building and writing are kept apart: the functions that return a string write nothing,
// and the two report functions decide whether a line is written. Diagnostics obey the `warnings`
// setting, while output failures are reported whatever it says. A diagnostic's origin decides how
// its line begins, and only source tree paths are joined to the scan root.
std::string diagnosticLine(const Catalogue& catalogue, const Diagnostic& diagnostic) {
  std::string line;
  switch (diagnostic.origin) {
    case DiagnosticOrigin::SourceTree:
      line = catalogue.scanRoot + kPathSeparator + diagnostic.file +
             (diagnostic.line > 0 ? ":" + std::to_string(diagnostic.line) : std::string()) + ": ";
      break;
    case DiagnosticOrigin::ConfigFile:
      line = diagnostic.file + ":" + std::to_string(diagnostic.line) + ": ";
      break;
    case DiagnosticOrigin::None:
      line = "tomewright: ";
      break;
  }
  line += "warning: " + diagnostic.message + " [" + std::string(codeText(diagnostic.code)) + "]";
  return line;
}

std::string diagnosticCountLine(const Catalogue& catalogue) {
  std::size_t total = catalogue.diagnostics.size();
  std::string line = "tomewright: " + std::to_string(total) + (total == 1 ? " warning" : " warnings");
  const char* separator = ": ";
  const DiagnosticCounts counts = countByCode(catalogue.diagnostics);
  // Walking the table rather than the diagnostics fixes the order of the codes, whatever order
  // they occurred in.
  for (const DiagnosticRow& row : kDiagnosticRows) {
    const std::size_t count = counts[static_cast<std::size_t>(row.code)];
    if (count > 0) {
      line += separator + std::to_string(count) + " " + std::string(row.text);
      separator = ", ";
    }
  }
  return line;
}

void reportDiagnostics(const Catalogue& catalogue, const RunSettings& settings, CountLine countLine) {
  if (catalogue.diagnostics.empty()) {
    return;
  }
  if (settings.warnings) {
    for (const Diagnostic& diagnostic : catalogue.diagnostics) {
      standardErrorLine(diagnosticLine(catalogue, diagnostic));
    }
  }
  if (settings.warnings || countLine == CountLine::Always) {
    standardErrorLine(diagnosticCountLine(catalogue));
  }
}

std::string outputFailureLine(const std::vector<OutputFailureCount>& failures) {
  std::vector<OutputFailureCount> byCount = failures;
  // Sorts a copy, as the caller's list is const; the sort must be stable to keep reasons of equal
  // count in the order first met.
  std::stable_sort(
      byCount.begin(), byCount.end(),
      [](const OutputFailureCount& a, const OutputFailureCount& b) { return a.files > b.files; });
  std::size_t total = 0;
  for (const OutputFailureCount& count : byCount) {
    // Counts files, not reasons: two reasons with 2 and 1 files give 3.
    total += count.files;
  }
  std::string line = "tomewright: " + std::to_string(total) +
                     (total == 1 ? " file could not be written" : " files could not be written");
  const char* separator = ": ";
  for (const OutputFailureCount& count : byCount) {
    line += separator + std::to_string(count.files) + " " + count.reason;
    separator = ", ";
  }
  return line;
}

void reportOutputFailures(const std::vector<OutputFailureCount>& failures) {
  if (!failures.empty()) {
    standardErrorLine(outputFailureLine(failures));
  }
}
