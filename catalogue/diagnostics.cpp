// Diagnostic counts.
#include "catalogue/diagnostics.h"

// The braces zero the array first, so a code that never occurs counts 0.
DiagnosticCounts countByCode(const std::vector<Diagnostic>& diagnostics) {
  DiagnosticCounts counts{};
  for (const Diagnostic& diagnostic : diagnostics) {
    ++counts[static_cast<std::size_t>(diagnostic.code)];
  }
  return counts;
}
