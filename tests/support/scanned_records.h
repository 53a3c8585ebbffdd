// The records and diagnostics of source text scanned from memory, as texts
// the scanner's tests compare.
#pragma once

#include <string>
#include <vector>

#include "tests/support/catalogue_builders.h"
#include "tests/support/scan_text.h"

// The records `bytes` give, scanned as scanText does, as recordTexts writes
// them.
inline std::vector<std::string> recordsOf(const std::string& bytes, bool newerForms = true) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings(newerForms);
  ScanState scan(settings);
  scanText(catalogue, scan, bytes);
  return recordTexts(catalogue, scan);
}

// The catalogue's diagnostics, each as "code file:line message".
inline std::vector<std::string> diagnosticLines(const Catalogue& catalogue) {
  std::vector<std::string> out;
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    out.push_back(std::string(codeText(diagnostic.code)) + " " + diagnostic.file + ":" +
                  std::to_string(diagnostic.line) + " " + diagnostic.message);
  }
  return out;
}
