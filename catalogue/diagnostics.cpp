// Diagnostic codes.
#include "catalogue/diagnostics.h"

std::string_view codeText(DiagnosticCode code) {
  switch (code) {
    case DiagnosticCode::IgnoredArgument:
      return "ignored-argument";
    case DiagnosticCode::UnknownKey:
      return "unknown-key";
    case DiagnosticCode::BadValue:
      return "bad-value";
    case DiagnosticCode::MissingName:
      return "missing-name";
    case DiagnosticCode::CutLine:
      return "cut-line";
    case DiagnosticCode::UnknownOwner:
      return "unknown-owner";
    case DiagnosticCode::HiddenMethod:
      return "hidden-method";
    case DiagnosticCode::PageCollision:
      return "page-collision";
    case DiagnosticCode::PageCaseCollision:
      return "page-case-collision";
    case DiagnosticCode::TagSkipped:
      return "tag-skipped";
  }
  return "";
}
