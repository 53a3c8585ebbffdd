// Diagnostics: what the documentation loses and why a run went wrong, each
// with a code, the name it concerns, a message and where it arose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class DiagnosticCode {
  IgnoredArgument,    // the first argument, which is never examined, looks like an option
  UnknownKey,         // a configuration key the program does not know
  BadValue,           // a known configuration key with a value it does not accept
  MissingName,        // a declaration line without the token that names its record
  CutLine,            // a declaration piece whose line goes on in another piece
  UnknownOwner,       // a field or method whose owner names no class
  HiddenMethod,       // a method attached to a datablock, shown on no page
  PageCollision,      // an entry page that replaces a page written earlier
  PageCaseCollision,  // the same, where only ASCII letter case tells the names apart
  TagSkipped,         // a name that cannot stand in the tags file
};

// Every code, in the order above.
inline constexpr DiagnosticCode kDiagnosticCodes[] = {
    DiagnosticCode::IgnoredArgument, DiagnosticCode::UnknownKey,    DiagnosticCode::BadValue,
    DiagnosticCode::MissingName,     DiagnosticCode::CutLine,       DiagnosticCode::UnknownOwner,
    DiagnosticCode::HiddenMethod,    DiagnosticCode::PageCollision, DiagnosticCode::PageCaseCollision,
    DiagnosticCode::TagSkipped,
};

// The code as it is shown: "unknown-owner", "page-collision", ...
std::string_view codeText(DiagnosticCode code);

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
