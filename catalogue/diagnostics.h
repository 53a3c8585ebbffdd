// Diagnostics: what the documentation loses and why a run went wrong, each
// with a code, the name it concerns, a message and where it arose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The codes in their fixed order: the order of the count line, the site's
// overview and the schema's list. Each has one row in kDiagnosticRows.
enum class DiagnosticCode {
  IgnoredArgument,    // the first argument, which is never examined, looks like an option
  UnknownKey,         // a configuration key the program does not know
  BadValue,           // a known configuration key with a value it does not accept
  NewerFormsUnread,   // declarations of the newer binding forms, left unread
  UnreadableSource,   // a source file or directory the walk could not open or read
  MissingName,        // a declaration line without the token that names its record
  CutLine,            // a declaration piece whose line goes on in another piece
  CutDeclaration,     // a newer-form declaration that does not close within its limits
  UnknownOwner,       // a field or method whose owner names no class
  HiddenMethod,       // a method attached to a datablock, shown on no page
  ParentCycle,        // a class whose chain of parents comes back to it
  PageCollision,      // an entry page that replaces a page written earlier
  PageCaseCollision,  // the same, where only ASCII letter case tells the names apart
  TagSkipped,         // a name that cannot stand in the tags file
};

struct DiagnosticRow {
  DiagnosticCode code;
  std::string_view text;  // as shown: "unknown-owner", "page-collision", ...
};

// One row per code, in the codes' order.
inline constexpr DiagnosticRow kDiagnosticRows[] = {
    {DiagnosticCode::IgnoredArgument, "ignored-argument"},
    {DiagnosticCode::UnknownKey, "unknown-key"},
    {DiagnosticCode::BadValue, "bad-value"},
    {DiagnosticCode::NewerFormsUnread, "newer-forms-unread"},
    {DiagnosticCode::UnreadableSource, "unreadable-source"},
    {DiagnosticCode::MissingName, "missing-name"},
    {DiagnosticCode::CutLine, "cut-line"},
    {DiagnosticCode::CutDeclaration, "cut-declaration"},
    {DiagnosticCode::UnknownOwner, "unknown-owner"},
    {DiagnosticCode::HiddenMethod, "hidden-method"},
    {DiagnosticCode::ParentCycle, "parent-cycle"},
    {DiagnosticCode::PageCollision, "page-collision"},
    {DiagnosticCode::PageCaseCollision, "page-case-collision"},
    {DiagnosticCode::TagSkipped, "tag-skipped"},
};

inline constexpr std::size_t kDiagnosticCodeCount = sizeof(kDiagnosticRows) / sizeof(kDiagnosticRows[0]);

// Every row stands at its code's place, and the last code has one.
constexpr bool diagnosticRowsInOrder() {
  for (std::size_t i = 0; i < kDiagnosticCodeCount; ++i) {
    if (static_cast<std::size_t>(kDiagnosticRows[i].code) != i) return false;
  }
  return static_cast<std::size_t>(DiagnosticCode::TagSkipped) + 1 == kDiagnosticCodeCount;
}
static_assert(diagnosticRowsInOrder(), "each diagnostic code needs its row, in the codes' order");

// The code as it is shown: "unknown-owner", "page-collision", ...
constexpr std::string_view codeText(DiagnosticCode code) {
  return kDiagnosticRows[static_cast<std::size_t>(code)].text;
}

// Where a diagnostic arose.
enum class DiagnosticOrigin {
  None,        // no source: the command line, or the run as a whole
  SourceTree,  // `file` is a source file's path relative to the scan root
  ConfigFile,  // `file` is the configuration file as named on the command line
};

struct Diagnostic {
  DiagnosticCode code;
  std::string name;
  std::string message;
  DiagnosticOrigin origin = DiagnosticOrigin::None;
  std::string file;
  uint32_t line = 0;
};

// How many of `diagnostics` have each code, indexed by the code.
using DiagnosticCounts = std::array<std::size_t, kDiagnosticCodeCount>;
DiagnosticCounts countByCode(const std::vector<Diagnostic>& diagnostics);
