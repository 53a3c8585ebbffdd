// Tests of enumerations and bitfields: their values over the lines of the
// body, the literals, the end line and its limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "tests/support/scan_text.h"

namespace {

// An enumeration as "name|bitfield|doc" and each value as "value|name|doc"
// ("-" for a value without a doc).
std::vector<std::string> enumsOf(const Catalogue& catalogue) {
  std::vector<std::string> out;
  for (const EnumEntry& entry : catalogue.enums) {
    // The number after "@" is the line the entry's source gives, which the cases expect to be the
    // keyword's line.
    out.push_back(entry.name + (entry.bitfield ? "|bitfield|" : "|enum|") + entry.doc + "@" +
                  std::to_string(entry.source.line));
    for (const EnumValue& value : entry.values) {
      // An empty doc leaves nothing after the last bar, so it can be told from the "-" of a
      // missing one.
      out.push_back("  " + value.value + "|" + value.name + "|" + (value.hasDoc ? value.doc : "-"));
    }
  }
  return out;
}

// Each diagnostic as "code@line message". The whole message is compared, so a change of its
// wording or of a limit it quotes needs the table changed too.
std::vector<std::string> diagnosticsOf(const Catalogue& catalogue) {
  std::vector<std::string> out;
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    out.push_back(std::string(codeText(diagnostic.code)) + "@" + std::to_string(diagnostic.line) + " " +
                  diagnostic.message);
  }
  return out;
}

// One source text and the complete lists expected from it, in order; `what` names the case when it
// fails.
struct EnumCase {
  const char* what;
  std::string source;
  std::vector<std::string> enums;
  std::vector<std::string> diagnostics;
};

const EnumCase kEnumCases[] = {
    {"values with and without docs",
     "ImplementEnumType( CameraMode,\n   \"How the camera \"\n   \"moves.\\n\" )\n"
     "   { Camera::Stationary, \"Stationary\", \"Stays put.\" },\n"
     "   { Camera::Free,\"Free\" },\n"
     "EndImplementEnumType;\n",
     {"CameraMode|enum|How the camera moves.\n@1", "  Camera::Stationary|Stationary|Stays put.",
      "  Camera::Free|Free|-"},
     {}},
    {"a value over two lines, adjacent literals, an empty doc, comments and other lines",
     "ImplementEnumType(Mode, \"\")\n"
     "   // { Commented, \"no\" },\n"
     "   { Mode::A | Mode::B,\n     \"Both\" \"Ways\", \"Either \" /* a, b */ \"way\" },\n"
     "   int notAValue = 0;\n"
     "   { Mode::C, \"C\", \"\" }\n"
     "EndImplementEnumType;\n",
     {"Mode|enum|@1", "  Mode::A | Mode::B|BothWays|Either way", "  Mode::C|C|"},
     {}},
    {"a bitfield, ended by either end line",
     "ImplementBitfieldType(Flags, \"Some flags.\")\n   { 1 << 0, \"One\" }\nEndImplementEnumType;\n"
     "ImplementEnumType(After, \"\")\nEndImplementBitfieldType;\n",
     {"Flags|bitfield|Some flags.@1", "  1 << 0|One|-", "After|enum|@4"},
     {}},
    {"a body ends at its first end line; later values are not its own",
     "ImplementEnumType(E, \"\")\n{ A, \"a\" }\nEndImplementEnumType;\n{ B, \"b\" }\n",
     {"E|enum|@1", "  A|a|-"},
     {}},
    {"a missing end line",
     "ImplementEnumType(Lost, \"doc\")\n   { A, \"a\" },\n",
     {},
     {"cut-declaration@1 this ImplementEnumType declaration has no EndImplementEnumType line within 400 "
      "lines or 64 KiB after it; it is not read"}},
    {"no name",
     "ImplementEnumType( , \"doc\")\nEndImplementEnumType;\n",
     {},
     {"missing-name@1 this ImplementEnumType line has no token to name its entry, so none is made"}},
    {"declarations of enumerations declare nothing",
     "DefineEnumType(Mode);\nDefineBitfieldType(Flags);\n",
     {},
     {}},
};

TEST(EnumForms, TableOfEnumerations) {
  for (const EnumCase& c : kEnumCases) {
    // A fresh catalogue and scan state for each case keep records and diagnostics of one from
    // showing up in the next.
    Catalogue catalogue;
    const RunSettings settings = scanSettings();
    ScanState scan(settings);
    scanText(catalogue, scan, c.source);
    // Whole lists are compared, so an extra record or diagnostic fails a case just as a missing
    // one does.
    EXPECT_EQ(enumsOf(catalogue), c.enums) << c.what;
    EXPECT_EQ(diagnosticsOf(catalogue), c.diagnostics) << c.what;
  }
}

TEST(EnumForms, EndLineWithinTheLineLimit) {
  // Builds a text whose end line stands `lines` lines after the keyword's line, with a value on
  // each line between: body(400) holds V1 to V399. A value line takes at most 18 bytes, so even
  // 401 lines stay near 7 KiB and it is the line limit that decides, not the 64 KiB one.
  auto body = [](int lines) {
    std::string text = "ImplementEnumType(E, \"\")\n";
    for (int i = 1; i < lines; ++i) {
      text.append("   { V" + std::to_string(i) + ", \"v\" },\n");
    }
    return text + "EndImplementEnumType;\n";
  };
  // The end line 400 lines after the keyword's line is read; 401 is too far.
  Catalogue near;
  const RunSettings settings = scanSettings();
  ScanState nearScan(settings);
  scanText(near, nearScan, body(400));
  // An assertion that stops the test, since the next line indexes the first entry.
  ASSERT_EQ(near.enums.size(), 1u);
  EXPECT_EQ(near.enums[0].values.size(), 399u);
  Catalogue far;
  ScanState farScan(settings);
  scanText(far, farScan, body(401) + "IMPLEMENT_CONOBJECT(After);\n");
  EXPECT_TRUE(far.enums.empty());
  // Exactly one: the value lines and the stray end line, met again by the scan, add no
  // diagnostics.
  ASSERT_EQ(far.diagnostics.size(), 1u);
  EXPECT_EQ(far.diagnostics[0].code, DiagnosticCode::CutDeclaration);
  // The scan went on after the keyword's line.
  ASSERT_EQ(far.objects.size(), 1u);
  EXPECT_EQ(far.objects.head()->source.line, 403u);
}

// An object declared inside a body that closes is passed over with the body, whereas the scan
// finds the one below the end line. The cut body in the test above is the opposite case, where the
// scan returns to the lines after the keyword.
TEST(EnumForms, BodyLinesAreNotScannedAgain) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan,
           "ImplementEnumType(E, \"\")\n{ A, \"a\" }\nIMPLEMENT_CONOBJECT(Inside);\nEndImplementEnumType;\n"
           "IMPLEMENT_CONOBJECT(After);\n");
  ASSERT_EQ(catalogue.objects.size(), 1u);
  EXPECT_EQ(catalogue.objects.head()->name, "After");
  EXPECT_EQ(catalogue.objects.head()->source.line, 5u);
}

TEST(EnumForms, ReadOnlyWithTheNewerFormsAndNeverCounted) {
  Catalogue catalogue;
  // With false the newer forms are off, so the keyword's line must leave no entry.
  const RunSettings settings = scanSettings(false);
  ScanState scan(settings);
  scanText(catalogue, scan, "ImplementEnumType(E, \"\")\n{ A, \"a\" }\nEndImplementEnumType;\n");
  EXPECT_TRUE(catalogue.enums.empty());
  // Other newer forms are counted in such a run for the newer-forms-unread diagnostic; an
  // enumeration must not add to that count.
  EXPECT_EQ(scan.unreadNewerForms, 0u);
}

}  // namespace
