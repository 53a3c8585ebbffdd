// UTF-8 checks and repair: valid sequences kept, each byte of an invalid one
// replaced.
#include "catalogue/utf8_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// U+FFFD as UTF-8.
#define R "\xEF\xBF\xBD"

// Checks UTF-8 validation and repair against two tables of chosen byte sequences and against
// random text. The first table drives isValidUtf8, repairedUtf8 and appendRepairedUtf8 from the
// same rows, the second takes the edges through repairedUtf8 alone, and the random test holds the
// check and the repair against each other. Expected texts hold one U+FFFD per rejected byte, so
// the number of replacements in a row is part of what is tested.
struct Utf8Case {
  const char* what;
  std::string input;
  bool valid;
  std::string repaired;
};

// After a rejected byte the scan resumes at the very next one, which is judged afresh: C3 C3 A9
// gives one U+FFFD and then the valid C3 A9, while E0 80 AF gives three, since neither 80 nor AF
// can begin a sequence.
TEST(Utf8Text, KeepsValidSequencesAndReplacesEachByteOfInvalidOnes) {
  // Some literals are split because a hex escape takes in every hex digit that follows: written in
  // one piece, the "b" after \x80 would become part of the escape.
  const Utf8Case cases[] = {
      {"empty", "", true, ""},
      {"ASCII with controls", std::string("a\tb\x7F\x01 ", 6), true, std::string("a\tb\x7F\x01 ", 6)},
      {"two bytes", "caf\xC3\xA9", true, "caf\xC3\xA9"},
      {"three bytes",
       "\xE2\x82\xAC"
       "5",
       true,
       "\xE2\x82\xAC"
       "5"},
      {"four bytes", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
      {"last scalar value", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
      {"first three-byte value", "\xE0\xA0\x80", true, "\xE0\xA0\x80"},
      {"last value before the surrogates", "\xED\x9F\xBF", true, "\xED\x9F\xBF"},
      {"first value after the surrogates", "\xEE\x80\x80", true, "\xEE\x80\x80"},
      {"first four-byte value", "\xF0\x90\x80\x80", true, "\xF0\x90\x80\x80"},
      {"lone continuation byte",
       "a\x80"
       "b",
       false, "a" R "b"},
      {"byte never used", "\xFF\xFE", false, R R},
      {"overlong two-byte form", "\xC0\xAF", false, R R},
      {"overlong lead C1", "\xC1\xBF", false, R R},
      {"overlong three-byte form", "\xE0\x80\xAF", false, R R R},
      {"overlong four-byte form", "\xF0\x8F\xBF\xBF", false, R R R R},
      {"surrogate", "\xED\xA0\x80", false, R R R},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, R R R R},
      {"lead F5", "\xF5\x80\x80\x80", false, R R R R},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false, R R R R R},
      {"sequence cut by an ASCII byte",
       "\xE2\x82"
       "A",
       false, R R "A"},
      {"sequence cut by the end", "ok\xF0\x9F\x98", false, "ok" R R R},
      {"valid sequence then a stray byte", "\xC3\xA9\xA9", false, "\xC3\xA9" R},
      {"lead followed by a new lead", "\xC3\xC3\xA9", false, R "\xC3\xA9"},
      {"replacement character itself", R, true, R},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(isValidUtf8(c.input), c.valid) << c.what;
    EXPECT_EQ(repairedUtf8(c.input), c.repaired) << c.what;
    // Starting from a non-empty string shows that the repair is added after what `out` already
    // holds.
    std::string appended = "kept:";
    appendRepairedUtf8(c.input, appended);
    EXPECT_EQ(appended, "kept:" + c.repaired) << c.what;
  }
}

#undef R

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Text, EdgesOfTheCodeSpaceAndOfTheText) {
  struct Case {
    const char* what;
    std::string input;
    std::string expected;
  };
  // The NUL row passes its length, since a std::string made from the bare literal would end at the
  // NUL.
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
    EXPECT_EQ(repairedUtf8(c.input), c.expected) << c.what;
  }
}

// The check looks at eight bytes at a time; the byte-by-byte repair is its
// plain twin: a text is valid exactly when the repair leaves it as it is.
TEST(Utf8Text, TheCheckAgreesWithTheRepairOnRandomText) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(11);
  // Includes bytes on both sides of the second-byte limits, such as 9F and A0 or 8F and 90, so
  // that sequences just inside and just outside the valid ranges can arise.
  const unsigned char kBytes[] = {'a',  ' ',  0x7F, 0x80, 0xBF, 0xC2, 0xC3, 0xDF, 0xE0, 0xED,
                                  0xEF, 0xF0, 0xF4, 0xF5, 0xA0, 0x9F, 0x90, 0x8F, 0xFF};
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // Counts down to 0 inclusive, so a text has one to six parts.
    for (int part = random() % 6; part >= 0; --part) {
      text.append(random() % 20, 'x');  // ASCII runs of every length around a word
      for (int count = random() % 4; count > 0; --count) {
        text.push_back(static_cast<char>(kBytes[random() % sizeof kBytes]));
      }
    }
    // Each replaced byte becomes three, so a repaired text is longer than its input and equality
    // means that nothing was replaced.
    bool unchanged = repairedUtf8(text) == text;
    valid += unchanged ? 1 : 0;
    ASSERT_EQ(isValidUtf8(text), unchanged) << text;
  }
  // Keeps the comparison meaningful for valid input too: if nearly every text were broken, a check
  // that always said no could almost pass.
  EXPECT_GT(valid, 1000);
}

}  // namespace
