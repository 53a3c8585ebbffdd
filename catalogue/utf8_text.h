// UTF-8 checks and repair for texts handed to formats that must hold valid
// UTF-8: the stored bytes are kept where they are valid.
#pragma once

#include <string>
#include <string_view>

// True when `text` is well-formed UTF-8: every sequence is the shortest form
// of a scalar value up to U+10FFFF, no surrogate (U+D800 to U+DFFF) among them.
bool isValidUtf8(std::string_view text);

// Appends `text` to `out` with every valid sequence kept as it is and each
// byte that does not begin a valid sequence replaced by U+FFFD (EF BF BD):
// a truncated sequence of three bytes becomes three replacement characters.
void appendRepairedUtf8(std::string_view text, std::string& out);

// `text` repaired as appendRepairedUtf8 does it.
std::string repairedUtf8(std::string_view text);
