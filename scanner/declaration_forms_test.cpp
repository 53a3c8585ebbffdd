// Tests of the declaration forms table: every row's keyword is found by the
// candidate search and reaches that row's parser wherever its line stands.
#include "scanner/declaration_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/line_classifier.h"
#include "scanner/source_reader.h"
#include "scanner/source_scan.h"
#include "tests/support/catalogue_builders.h"

namespace {

// What each row's parser makes of `keyword(Owner, Name, t, 1, 2, u)`, row by
// row, in the texts of recordTexts; the addCommand form with six arguments
// is a method.
const char* const kExpectedRecord[] = {
    "function Owner|Name|0|1|2", "object CONOBJECT|Owner",      "object NETOBJECT|Owner",
    "datablock Owner",           "event ClientEvent|Owner",     "event NetEvent|Owner",
    "event ServerEvent|Owner",   "method Owner|Name|t|2|0|1",   "field Owner|Name|1|2|u|none",
    "method Owner|Name|t|1|2|u", "variable Owner|Owner|Name|t",
};

// Lines that declare nothing, enough of them for the search to work on
// whole 64-byte blocks around the declaration.
std::string filler() {
  std::string text;
  for (int i = 0; i < 12; ++i) {
    text += "  int filler_" + std::to_string(i) + " = Console::value(i);\n";
  }
  return text;
}

struct Placement {
  const char* name;
  std::string (*buffer)(const std::string& line);
};

const Placement kPlacements[] = {
    {"first line", [](const std::string& line) { return line + "\n" + filler(); }},
    {"last line with its feed", [](const std::string& line) { return filler() + line + "\n"; }},
    {"last line without a feed", [](const std::string& line) { return filler() + line; }},
    {"carriage return before the feed",
     [](const std::string& line) { return filler() + line + "\r\n" + filler(); }},
    // A line of 254 characters is the longest that is one piece; one of 255
    // is a piece followed by an empty one.
    {"254 characters",
     [](const std::string& line) {
       return filler() + line + std::string(254 - line.size(), ' ') + "\n" + filler();
     }},
    {"255 characters",
     [](const std::string& line) {
       return filler() + line + std::string(255 - line.size(), ' ') + "\n" + filler();
     }},
    // The second piece of a long line is examined as a line of its own.
    {"second piece of a long line",
     [](const std::string& line) { return filler() + std::string(255, 'x') + line + "\n" + filler(); }},
};

std::size_t classicRowCount() {
  std::size_t count = 0;
  for (const DeclarationForm& form : kDeclarationForms) {
    count += form.set == FormSet::Classic ? 1 : 0;
  }
  return count;
}

TEST(DeclarationForms, EveryClassicRowReachesItsParserThroughTheCandidateSearch) {
  ASSERT_EQ(sizeof kExpectedRecord / sizeof kExpectedRecord[0], classicRowCount())
      << "every classic form needs its expected record here";
  for (std::size_t row = 0; row < classicRowCount(); ++row) {
    const DeclarationForm& form = kDeclarationForms[row];
    ASSERT_EQ(form.set, FormSet::Classic) << "the classic rows come first";
    const std::string line = " \t \t" + std::string(form.keyword) + "(Owner, Name, t, 1, 2, u)";
    for (const Placement& placement : kPlacements) {
      const std::string bytes = placement.buffer(line);
      SourceReader reader;
      reader.openMemory(bytes);
      Catalogue catalogue;
      RunSettings settings;
      ScanState scan(settings);
      std::vector<std::string> candidates;
      std::string_view piece;
      while (reader.nextCandidate(piece)) {
        candidates.emplace_back(piece);
        scanLine(catalogue, scan, piece);
      }
      SCOPED_TRACE(std::string(form.keyword) + ", " + placement.name);
      ASSERT_EQ(candidates.size(), 1u);
      EXPECT_EQ(candidates[0].substr(0, line.size()), line);
      EXPECT_EQ(formOfLine(candidates[0]), &form);
      EXPECT_EQ(recordTexts(catalogue, scan), std::vector<std::string>{kExpectedRecord[row]});
    }
  }
}

TEST(DeclarationForms, KeywordPrefixesAreThoseOfTheTable) {
  // Whether a run without the newer forms looks for a keyword that begins with `c`.
  auto initialLookedFor = [](char c) {
    for (const DeclarationForm& form : kDeclarationForms) {
      if ((form.set == FormSet::Classic || form.set == FormSet::Newer) && form.keyword[0] == c) {
        return true;
      }
    }
    return false;
  };
  for (const DeclarationForm& form : kDeclarationForms) {
    // A run without the newer forms looks for the classic and newer
    // forms' keywords, to read or to count them.
    bool lookedFor = form.set == FormSet::Classic || form.set == FormSet::Newer;
    EXPECT_TRUE(isKeywordInitial(form.keyword[0], kNewerFormsPrefixes)) << form.keyword;
    // A row is read from one line, as a whole, by its own reader, or from
    // one line and as a whole.
    EXPECT_EQ(form.parse == nullptr, form.text == FormText::Whole) << form.keyword;
    EXPECT_EQ(form.lines != nullptr, form.set == FormSet::Words || form.set == FormSet::Bodies)
        << form.keyword;
    if (isWordForm(form)) {
      // A word form is found by its line's first word, shorter than a head.
      EXPECT_EQ(wordFormOfLine(std::string(form.keyword) + " Name Parent {"), &form) << form.keyword;
      EXPECT_EQ(formOfToken(form.keyword), nullptr) << form.keyword;
      EXPECT_EQ(isKeywordInitial(form.keyword[0]), initialLookedFor(form.keyword[0])) << form.keyword;
      continue;
    }
    EXPECT_EQ(isKeywordInitial(form.keyword[0]), initialLookedFor(form.keyword[0])) << form.keyword;
    EXPECT_EQ(isKeywordHead(form.keyword.data()), lookedFor) << form.keyword;
    EXPECT_TRUE(isKeywordHead(form.keyword.data(), kNewerFormsPrefixes)) << form.keyword;
    EXPECT_EQ(formOfToken(form.keyword), &form);
    EXPECT_EQ(form.read == nullptr, (form.set == FormSet::Classic && form.keyword != "addField" &&
                                     form.keyword != "Con::addVariable" &&
                                     form.keyword != "ConsoleFunction" && form.keyword != "ConsoleMethod") ||
                                        form.lines != nullptr)
        << form.keyword;
  }
  EXPECT_FALSE(isKeywordInitial('c'));
  EXPECT_FALSE(isKeywordHead("ConsoleO"));
  EXPECT_FALSE(isKeywordInitial('#'));
  EXPECT_TRUE(isKeywordInitial('#', kNewerFormsPrefixes));
}

}  // namespace

namespace {

std::vector<std::string> diagnosticsOf(const Catalogue& catalogue) {
  std::vector<std::string> out;
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    out.push_back(std::string(codeText(diagnostic.code)) + " '" + diagnostic.name + "' " + diagnostic.file +
                  ":" + std::to_string(diagnostic.line));
  }
  return out;
}

TEST(DeclarationForms, EveryRowWithoutItsNamingTokenMakesNothingAndSaysSo) {
  for (const DeclarationForm& form : kDeclarationForms) {
    if (form.set != FormSet::Classic) {
      continue;
    }
    Catalogue catalogue;
    RunSettings settings;
    ScanState scan(settings);
    catalogue.sourceFiles = {"core/a.cc"};
    scanLine(catalogue, scan, std::string(form.keyword) + "()", PieceOrigin{SourceLocation{0, 9}, false});
    SCOPED_TRACE(form.keyword);
    EXPECT_TRUE(recordTexts(catalogue, scan).empty());
    EXPECT_EQ(diagnosticsOf(catalogue), std::vector<std::string>{"missing-name '' core/a.cc:9"});
    EXPECT_NE(catalogue.diagnostics[0].message.find(form.keyword), std::string::npos);
  }
  // A method's name is its second token.
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  scanLine(catalogue, scan, "ConsoleMethod(Widget)");
  EXPECT_EQ(diagnosticsOf(catalogue), std::vector<std::string>{"missing-name '' :0"});
}

TEST(DeclarationForms, ADeclarationWhoseLineGoesOnIsCut) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  catalogue.sourceFiles = {"a.cc"};
  const PieceOrigin goesOn{SourceLocation{0, 4}, true};
  scanLine(catalogue, scan, "ConsoleFunction(spin, void, 2, 3, \"us", goesOn);
  scanLine(catalogue, scan, "IMPLEMENT_CONOBJECT(", goesOn);
  scanLine(catalogue, scan, "int x = ConsoleFunction;", goesOn);  // no declaration, nothing to say
  scanLine(catalogue, scan, "ConsoleFunction(whole, void, 2, 3, \"u\")",
           PieceOrigin{SourceLocation{0, 5}, false});
  EXPECT_EQ(
      diagnosticsOf(catalogue),
      (std::vector<std::string>{"cut-line 'spin' a.cc:4", "missing-name '' a.cc:4", "cut-line '' a.cc:4"}));
  EXPECT_EQ(catalogue.functions.size(), 2u);
  EXPECT_EQ(catalogue.functions.head()->source.line, 4u);
  EXPECT_EQ(catalogue.functions.head()->next->source.line, 5u);
}

}  // namespace

namespace {

constexpr uint32_t kAbsent = ArgumentPositions::kAbsent;

TEST(DeclarationForms, AClassPutFirstMovesEveryPositionOneOn) {
  const ArgumentPositions method = kEngineFunction.withClassFirst();
  EXPECT_EQ(method.owner, 0u);
  EXPECT_EQ(method.name, 1u);
  EXPECT_EQ(method.returnType, 2u);
  EXPECT_EQ(method.parameters, 3u);
  EXPECT_EQ(method.defaults, 4u);
  EXPECT_EQ(method.doc, 5u);
  EXPECT_EQ(method.counts, kAbsent);
  EXPECT_EQ(method.type, kAbsent);
  const ArgumentPositions variable = kVariable.withClassFirst();
  EXPECT_EQ(variable.internalName, 3u);
  EXPECT_EQ(variable.doc, 4u);
  EXPECT_TRUE(variable.docLast);
}

// A row whose parser or reader reads arguments must say where the one that
// names its record stands; one that names a class must be a member form.
TEST(DeclarationForms, EveryRowThatReadsArgumentsSaysWhereItsNameStands) {
  for (const DeclarationForm& form : kDeclarationForms) {
    const bool readsNothing =
        form.read == readFunctionGroupEnd || form.read == readGroupEnd ||
        (form.parse == nullptr && form.read == nullptr && form.lines != readEnumeration);
    if (readsNothing) {
      continue;
    }
    EXPECT_TRUE(form.at.name != kAbsent || form.at.owner != kAbsent) << form.keyword;
    if (form.at.owner != kAbsent && form.at.name != kAbsent) {
      EXPECT_TRUE(form.shape.owned) << form.keyword;
      EXPECT_LT(form.at.owner, form.at.name) << form.keyword;
    }
  }
}

}  // namespace
