// Reading the lines above a declaration: the comment block that documents
// it, and the member function definition it stands in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bytes above a declaration's keyword line that the reader still holds,
// as they stand in the file (carriage returns and NUL bytes included).
struct TextAbove {
  std::string_view bytes;         // ends where the keyword's line starts
  bool fromFileStart = true;      // else their first line may be cut
  unsigned long long offset = 0;  // the file offset of bytes[0]
};

// A comment block may span this many lines, its opening's and closing's
// included.
constexpr std::size_t kCommentBlockLineLimit = 400;

// The doc a comment block right above the keyword's line gives: the last
// non-blank line above must end (trailing blanks aside) with the "*/" that
// closes it, and the nearest "/*" before that, within the line limit, must
// open it as "/*!" or "/**" (not "/**/"). Its text then loses the first
// line's leading blanks, and on the lines after it either a leading "*" with
// the blanks before it and one blank after it (when every non-empty one has
// it) or the blanks all non-empty ones share; then every line's trailing
// blanks and the empty lines at either end. The empty text when there is no
// such block.
std::string commentBlockAbove(const TextAbove& above);

// Where a look for the member function definition above a line ended.
struct DefinitionAbove {
  bool found = false;     // a line "void NAME::NAME(" stands in the bytes looked at
  std::string className;  // its class when the function is initPersistFields
};

// Looks up from the end of `above` for the nearest line that starts, after
// blanks, with "void NAME::NAME(" (blanks around "::" and before "(" allowed),
// over the bytes from `from` on only.
DefinitionAbove definitionAbove(const TextAbove& above, std::size_t from = 0);
