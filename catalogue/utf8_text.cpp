// UTF-8 checks and repair.
#include "catalogue/utf8_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The length of the valid sequence that begins at `at`, or 0 when none does.
// The second byte's range depends on the first (no overlong forms, no
// surrogates, nothing past U+10FFFF); later bytes are 80 to BF.
std::size_t validSequenceAt(std::string_view text, std::size_t at) {
  auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (text.size() - at < length) {
    return 0;
  }
  if (byte(at + 1) < low || byte(at + 1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
      return 0;
    }
  }
  return length;
}

// The position of the first byte from `at` on that is not ASCII, or the
// text's size; eight bytes are looked at together where they can be.
std::size_t asciiEnd(std::string_view text, std::size_t at) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if ((word & kHighBits) != 0) {
      break;
    }
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) {
    ++at;
  }
  return at;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = asciiEnd(text, 0); at < text.size(); at = asciiEnd(text, at)) {
    std::size_t length = validSequenceAt(text, at);
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

void appendRepairedUtf8(std::string_view text, std::string& out) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::size_t kept = 0;  // start of the valid run not yet appended
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = validSequenceAt(text, at);
    if (length != 0) {
      at += length;
      continue;
    }
    out.append(text.substr(kept, at - kept));
    out.append(kReplacement);
    ++at;
    kept = at;
  }
  out.append(text.substr(kept));
}

std::string repairedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendRepairedUtf8(text, out);
  return out;
}
