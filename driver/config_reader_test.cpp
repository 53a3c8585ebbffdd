// Tests of the configuration reader: one line at a time through
// applyConfigLine, every key of the settings table, and the line splitter.
#include "driver/config_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/ascii.h"
#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "driver/settings_table.h"
#include "platform/console.h"
#include "platform/standard_error.h"
#include "tests/support/test_util.h"

namespace {

// Each setting as "name=value", in one fixed order, so that a
// test can say which of them a line changed.
std::vector<std::string> settingsOf(const RunSettings& settings) {
  auto flag = [](const char* name, bool value) { return std::string(name) + "=" + (value ? "1" : "0"); };
  // A setting left out of this list can change without any test here noticing, so a new field of
  // RunSettings belongs here too. The names are the ones the expected `changed` texts use.
  return {flag("doHTML", settings.doHTML),
          flag("doTXT", settings.doTXT),
          flag("doJSON", settings.doJSON),
          flag("doTags", settings.doTags),
          flag("doSite", settings.doSite),
          flag("warnings", settings.warnings),
          flag("warningsAsErrors", settings.warningsAsErrors),
          flag("newerForms", settings.newerForms),
          "sourceDir=" + settings.sourceDir,
          "docDir=" + settings.docDir,
          "sourceLink=" + settings.sourceLink,
          "siteTitle=" + settings.siteTitle};
}

// The settings of `after` that differ from the defaults, joined by
// blanks.
std::string changedSettings(const RunSettings& after) {
  // The defaults come from a fresh RunSettings, so a line that sets a value already in force
  // counts as no change: "OutputHTML=1" gives "", while "OutputHTML=false" gives "doHTML=0".
  const std::vector<std::string> before = settingsOf(RunSettings());
  const std::vector<std::string> now = settingsOf(after);
  std::string changed;
  // Both lists come from settingsOf, so they have equal length and the same setting at the same
  // index.
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != before[i]) {
      changed += (changed.empty() ? "" : " ") + now[i];
    }
  }
  return changed;
}

// The diagnostics as "code: message" lines.
std::string diagnosticsOf(const Catalogue& catalogue) {
  std::string text;
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    text += std::string(codeText(diagnostic.code)) + ": " + diagnostic.message + "\n";
  }
  return text;
}

struct LineOutcome {
  // What applyConfigLine returned: false when a source directory could not be entered, true even
  // for a line that was ignored.
  bool goesOn = false;
  std::string console;
  std::string errors;
  std::string changed;
  std::string diagnostics;
};

LineOutcome applyOne(const std::string& line) {
  Catalogue catalogue;
  RunSettings settings;
  LineOutcome outcome;
  setConsoleSink(&outcome.console);
  setStandardErrorSink(&outcome.errors);
  outcome.goesOn = applyConfigLine(settings, catalogue.diagnostics, line, ConfigLineOrigin{"t.cfg", 4});
  // The sinks point into `outcome`, so they are removed before it is returned.
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);
  outcome.changed = changedSettings(settings);
  outcome.diagnostics = diagnosticsOf(catalogue);
  // The origin is checked here for every caller, which lets the case tables hold only code and
  // message.
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    EXPECT_EQ(diagnostic.origin, DiagnosticOrigin::ConfigFile) << line;
    EXPECT_EQ(diagnostic.file, "t.cfg") << line;
    EXPECT_EQ(diagnostic.line, 4u) << line;
  }
  return outcome;
}

struct LineCase {
  // A std::string rather than a C string, because one case holds a NUL byte in its middle.
  std::string line;
  const char* console;      // the console lines it prints
  const char* changed;      // the settings it changes
  const char* diagnostics;  // "code: message" lines
};

// The end of the message for a refused SourceLink; the test puts the code and the quoted link
// before it.
const char kSourceLinkRejected[] =
    " is not a value of SourceLink (a URL that starts with http:// or https://, or a relative URL); the line "
    "is ignored\n";

// The case with a NUL gives its length, 17, for 12 characters, the NUL and "junk"; without it the
// string would end at the NUL and the case would test nothing. "DOCDIR=a=b" shows that only the
// first "=" after the key cuts the line, and "===" that skipping the leading "=" can leave an
// empty key, which is reported as unknown.
const LineCase kLineCases[] = {
    // Lines that are no setting.
    {"// settings", "", "", ""},
    {"/x=1", "", "", ""},
    {"", "", "", ""},
    {" \t ", "", "", ""},
    // The output switches print their lines, also for a value they have already.
    {"OutputHTML=1", "doHTML set to true\n", "", ""},
    {"OutputHTML=false", "doHTML set to false\n", "doHTML=0", ""},
    {"OutputText=1", "doTXT set to true\n", "doTXT=1", ""},
    {"OutputText=0", "doTXT set to false\n", "", ""},
    {"OutputJSON=true", "doJSON set to true\n", "doJSON=1", ""},
    {"OutputTags=1", "doTags set to true\n", "doTags=1", ""},
    {"OutputSite=true", "doSite set to true\n", "doSite=1", ""},
    {"=OutputText=1", "doTXT set to true\n", "doTXT=1", ""},
    {std::string("OutputText=1\0junk", 17), "doTXT set to true\n", "doTXT=1", ""},
    // The silent switches.
    {"Warnings=0", "", "warnings=0", ""},
    {"WarningsAsErrors=1", "", "warningsAsErrors=1", ""},
    {"NewerForms=1", "", "newerForms=1", ""},
    {"NewerForms=true", "", "newerForms=1", ""},
    {"NewerForms=false", "", "", ""},
    // Texts, stored as written.
    {"DOCDIR=a=b", "", "docDir=a=b", ""},
    {"DOCDIR=..\\doc/", "", "docDir=..\\doc/", ""},
    {"SiteTitle=Halcyne 4.2 <console> & more", "", "siteTitle=Halcyne 4.2 <console> & more", ""},
    {"SiteTitle= x ", "", "siteTitle= x ", ""},
    // What a flag does not accept.
    {"OutputHTML=TRUE", "", "",
     "bad-value: 'TRUE' is not a value of OutputHTML (1, true, 0 or false); the line is ignored\n"},
    {"OutputText=true ", "", "",
     "bad-value: 'true ' is not a value of OutputText (1, true, 0 or false); the line is ignored\n"},
    {"NewerForms=yes", "", "",
     "bad-value: 'yes' is not a value of NewerForms (1, true, 0 or false); the line is ignored\n"},
    // Keys without a value.
    {"SiteTitle=", "", "", "bad-value: SiteTitle has an empty value; the line is ignored\n"},
    {"NewerForms", "", "", "bad-value: NewerForms has no '=' and no value; the line is ignored\n"},
    {"SourceLink=", "", "", "bad-value: SourceLink has an empty value; the line is ignored\n"},
    // Keys the program does not know.
    {"Bogus=1", "", "", "unknown-key: unknown key 'Bogus'; the line is ignored\n"},
    {"===", "", "", "unknown-key: unknown key ''; the line is ignored\n"},
    {"DOCDIR = ..\\doc", "", "",
     "unknown-key: unknown key 'DOCDIR '; did you mean 'DOCDIR'? The line is ignored\n"},
    {"newerforms=1", "", "",
     "unknown-key: unknown key 'newerforms'; did you mean 'NewerForms'? The line is ignored\n"},
    {" SITETITLE=x", "", "",
     "unknown-key: unknown key ' SITETITLE'; did you mean 'SiteTitle'? The line is ignored\n"},
};

TEST(ConfigReader, EachLineChangesItsSettingAndReportsItsMistakes) {
  for (const LineCase& c : kLineCases) {
    LineOutcome outcome = applyOne(c.line);
    // Even a line with a mistake lets the reading go on; it costs a diagnostic and nothing more.
    EXPECT_TRUE(outcome.goesOn) << c.line;
    EXPECT_EQ(outcome.console, c.console) << c.line;
    EXPECT_EQ(outcome.errors, "") << c.line;
    EXPECT_EQ(outcome.changed, c.changed) << c.line;
    EXPECT_EQ(outcome.diagnostics, c.diagnostics) << c.line;
  }
}

TEST(ConfigReader, SourceLinkIsAWebOrRelativeAddress) {
  // A colon is no obstacle once a "/", "?" or "#" has come before it, as in "src/a:b/{file}",
  // since it can then no longer end a URL scheme. The scheme's case does not matter.
  const char* const accepted[] = {
      "https://example.org/engine/blob/main/{file}#L{line}",
      "http://example.org/{file}",
      "HTTPS://example.org/{file}",
      "HtTp://example.org/{file}",
      "docs/{file}.html#L{line}",
      "../src/{file}",
      "{file}",
      "?file={file}&line={line}",
      "#L{line}",
      "src/a:b/{file}",
      "view?path=a:b",
      "page#x:y",
  };
  for (const char* link : accepted) {
    LineOutcome outcome = applyOne(std::string("SourceLink=") + link);
    EXPECT_EQ(outcome.changed, std::string("sourceLink=") + link) << link;
    EXPECT_EQ(outcome.diagnostics, "") << link;
    EXPECT_EQ(outcome.console, "") << link;
  }
  // Near misses of the accepted forms: other schemes, http and https without both slashes, and a
  // drive letter, whose colon reads as a scheme. A leading blank or tab is refused even before an
  // otherwise good link, as the value is not trimmed.
  const char* const rejected[] = {
      "javascript:alert(1)",
      "JavaScript:alert(1)",
      " javascript:alert(1)",
      "data:text/html,<p>x</p>",
      "vbscript:x",
      "mailto:someone@example.org",
      "file:///etc/passwd",
      "ftp://example.org/{file}",
      "http:/example.org",
      "https:example.org",
      "C:\\engine\\{file}",
      " https://example.org/{file}",
      "\thttps://example.org/{file}",
      " docs/{file}",
      // Another host, whatever the page's scheme: no relative URL.
      "//mirror.example.org/{file}",
      "//{file}",
      "\\\\mirror.example.org/{file}",
      "/\\mirror.example.org/{file}",
  };
  for (const char* link : rejected) {
    LineOutcome outcome = applyOne(std::string("SourceLink=") + link);
    EXPECT_EQ(outcome.changed, "") << link;
    // The message quotes the link exactly as written, leading blanks included.
    EXPECT_EQ(outcome.diagnostics, "bad-value: '" + std::string(link) + "'" + kSourceLinkRejected) << link;
  }
}

// Both lines go to the same settings, unlike in applyOne, so the second has an earlier value it
// could spoil. The single diagnostic belongs to the second line.
TEST(ConfigReader, ARejectedSourceLinkLeavesTheLastAcceptedOne) {
  Catalogue catalogue;
  RunSettings settings;
  applyConfigLine(settings, catalogue.diagnostics, "SourceLink=https://example.org/{file}");
  applyConfigLine(settings, catalogue.diagnostics, "SourceLink=javascript:alert(1)");
  EXPECT_EQ(settings.sourceLink, "https://example.org/{file}");
  EXPECT_EQ(catalogue.diagnostics.size(), 1u);
}

// Every key of the table is known, takes a value of its kind without a
// diagnostic, and is suggested for its lower-case spelling.
TEST(ConfigReader, EveryKeyOfTheTableIsReadAndSuggested) {
  for (const SettingRow& row : kSettingRows) {
    const std::string key(row.key);
    // Addresses are compared, not keys: two rows with the same key would fail, since the lookup
    // can give only one of them.
    ASSERT_EQ(settingRowOf(key), &row) << key;
    // Rows that are entered at once are left out, because applying one would try to enter a
    // directory called "docs".
    if (!row.enteredAtOnce) {
      // "docs" suits every text row, SourceLink included, where it counts as a relative URL.
      const std::string value = row.kind == SettingKind::Flag ? "1" : "docs";
      LineOutcome outcome = applyOne(key + "=" + value);
      EXPECT_EQ(outcome.diagnostics, "") << key;
      // A row prints a line exactly when printsNothing denies it, so the table and the console
      // output cannot drift apart.
      EXPECT_EQ(outcome.console.empty(), printsNothing(row)) << key;
    }
    std::string lower = key;
    for (char& c : lower) {
      c = foldAscii(c);
    }
    EXPECT_EQ(keyLike(lower), row.key) << key;
  }
}

TEST(ConfigReader, ASourceDirectoryThatCannotBeEnteredStopsTheReading) {
  LineOutcome outcome = applyOne("SOURCEDIR=no/such/place");
  EXPECT_FALSE(outcome.goesOn);
  // The value has no slash at its end but the printed path has one, because the path is normalised
  // before it is shown.
  const std::string path = platformPath("no/such/place/");
  // The base directory line is printed before the attempt to enter, so it appears even when that
  // fails.
  EXPECT_EQ(outcome.console,
            "Setting Base Directory to " + path + "\nCannot open source directory: " + path + "\n");
  // rfind with position 0 tests for a prefix; the system's reason follows it and is left open.
  EXPECT_EQ(outcome.errors.rfind("tomewright: error: cannot enter the source directory " + path + ": ", 0),
            0u)
      << outcome.errors;
}

TEST(ConfigReader, LinesEndAtLineFeedsWithoutTheCarriageReturnBefore) {
  struct Case {
    std::string contents;
    std::vector<std::string> lines;
  };
  // Text after the last line feed is a line even when empty, so "" gives one line and "a\n" two.
  // One carriage return goes, and only right before a line feed: "a\rb\r\r\n" keeps its first two,
  // and the final "c\r" keeps its own.
  const Case cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\n", {"a", ""}},
      {"a\r\nb\n\nc\r", {"a", "b", "", "c\r"}},
      {"a\rb\r\r\n", {"a\rb\r", ""}},
  };
  for (const Case& c : cases) {
    ConfigLines lines(c.contents);
    std::vector<std::string> got;
    std::string_view line;
    while (lines.next(line)) {
      got.emplace_back(line);
      // Checked after the line is stored, so the first line must have number 1.
      EXPECT_EQ(lines.lineNumber(), got.size());
    }
    EXPECT_EQ(got, c.lines) << c.contents;
  }
}

}  // namespace
