// Diagnostics on standard error.
#include "driver/diagnostic_report.h"

#include <cstddef>

#include "platform/directory.h"
#include "platform/standard_error.h"

std::string diagnosticLine(const Catalogue& catalogue, const Diagnostic& diagnostic) {
  std::string line;
  switch (diagnostic.origin) {
    case DiagnosticOrigin::SourceTree:
      line = catalogue.scanRoot + kPathSeparator + diagnostic.file + ":" + std::to_string(diagnostic.line) +
             ": ";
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
  for (const DiagnosticRow& row : kDiagnosticRows) {
    const std::size_t count = counts[static_cast<std::size_t>(row.code)];
    if (count > 0) {
      line += separator + std::to_string(count) + " " + std::string(row.text);
      separator = ", ";
    }
  }
  return line;
}

void reportDiagnostics(const Catalogue& catalogue) {
  if (!catalogue.warnings || catalogue.diagnostics.empty()) {
    return;
  }
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    standardErrorLine(diagnosticLine(catalogue, diagnostic));
  }
  standardErrorLine(diagnosticCountLine(catalogue));
}
