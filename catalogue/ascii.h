// ASCII facts the outputs share: letter case, hexadecimal digits and
// percent-encoding. Bytes outside ASCII are never letters or digits here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `c` with an ASCII upper-case letter made lower case; any other byte as it is.
constexpr char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `a` and `b` are the same text but for ASCII letter case.
constexpr bool equalFoldingAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// Whether `c` is an ASCII letter.
constexpr bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `c` is an ASCII decimal digit.
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `c` is an ASCII letter or digit.
constexpr bool isAsciiAlnum(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }

// The hexadecimal digits, upper case, by value.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// Appends `byte` as two upper-case hexadecimal digits.
inline void appendHexByte(std::string& out, unsigned char byte) {
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0x0F]);
}

// Appends `text` with every byte kept that is an ASCII letter or digit or
// one of the bytes of `keep`, and every other byte made "%" and its two
// upper-case hexadecimal digits.
void appendPercentEncoded(std::string& out, std::string_view text, std::string_view keep);
