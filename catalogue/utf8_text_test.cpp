// UTF-8 repair: valid sequences kept, each byte of an invalid one replaced.
#include "catalogue/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Text, KeepsWellFormedTextAndReplacesEachByteOfAnInvalidSequence) {
  struct Case {
    const char* what;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"ASCII with a NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"three-byte, last before the surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
      {"three-byte, first after the surrogates", "\xEE\x80\x80", "\xEE\x80\x80"},
      {"four-byte, highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"four-byte, lowest", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
      {"lone continuation byte", "a\x80z", "a" + kFffd + "z"},
      {"Latin-1 byte", "caf\xE9", "caf" + kFffd},
      {"overlong two-byte", "\xC0\xAF", kFffd + kFffd},
      {"overlong two-byte with C1", "\xC1\xBF", kFffd + kFffd},
      {"overlong three-byte", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", kFffd + kFffd + kFffd + kFffd},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"lead byte F5", "\xF5\x80\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"FF and FE", "\xFF\xFE", kFffd + kFffd},
      {"sequence cut by ASCII", "\xE2\x82z", kFffd + kFffd + "z"},
      {"sequence cut by the end", "ok\xF0\x9F\x98", "ok" + kFffd + kFffd + kFffd},
      {"valid after a broken one", "\xC3\xC3\xA9", kFffd + "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(validUtf8(c.input), c.expected) << c.what;
  }
}

}  // namespace
