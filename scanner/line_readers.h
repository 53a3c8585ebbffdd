// The forms read from their line and the lines after it by rules of their
// own, with the newer forms on: class heads, the parent typedefs after them
// and the enumerations with their bodies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/entries.h"
#include "scanner/declaration_form.h"

class Catalogue;
struct ScanState;

// A class head must reach its "{" within this many lines, its own included.
constexpr std::size_t kClassHeadLineLimit = 20;

// `class Name` or `struct Name` as the line's first word and the next: a
// class head when the text from the name on (comments as blanks) reaches a
// "{" before any ";" within kClassHeadLineLimit lines. `final` after the
// name is passed over; a ":" after it opens the base list, whose first
// base, without the access words and `virtual`, is the parent. Appends to the
// scan's classHeads; the lines are examined again as any others.
std::size_t readClassHead(Catalogue& catalogue, ScanState& scan, std::string_view text,
                          const DeclarationForm& form, SourceLocation where);

// `typedef X Parent;` on one line (blanks free, a comment after it allowed):
// makes X the parent of the last class head of the same file, unless a
// typedef gave that head its parent already.
std::size_t readParentTypedef(Catalogue& catalogue, ScanState& scan, std::string_view text,
                              const DeclarationForm& form, SourceLocation where);

// ImplementEnumType(Name, doc) or ImplementBitfieldType(Name, doc) and its
// body up to the line whose first token is EndImplementEnumType or
// EndImplementBitfieldType, which must stand within the declaration line
// limit after the keyword's line: appends to enums, each brace group of the
// body one value. A declaration that does not close, or whose body has no
// end line, gives a cut-declaration diagnostic and no record; one without
// a name a missing-name diagnostic.
std::size_t readEnumeration(Catalogue& catalogue, ScanState& scan, std::string_view text,
                            const DeclarationForm& form, SourceLocation where);

// Whether the line's first word (after blanks) is the keyword of a form read
// by its first word (class, struct, typedef), with a blank after it, and its
// reader may make something of it: not for a class or struct line whose
// first "{", ";", "/" or quote after the keyword is a ";" (a forward
// declaration), nor for a typedef line without "Parent".
bool startsWithWordKeyword(std::string_view line);

// The form of such a line, or nullptr.
const DeclarationForm* wordFormOfLine(std::string_view line);
