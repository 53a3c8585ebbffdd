// Repair of text that should be UTF-8: what the source tree holds is bytes,
// and the outputs that declare UTF-8 must hold nothing else.
#pragma once

#include <string>
#include <string_view>

// `text` with every byte of an invalid UTF-8 sequence replaced by U+FFFD
// (EF BF BD). Valid means well-formed: no overlong forms, no surrogates
// (U+D800 to U+DFFF), nothing above U+10FFFF, no stray continuation byte and
// no sequence cut short. A valid sequence is copied as it is.
std::string validUtf8(std::string_view text);
