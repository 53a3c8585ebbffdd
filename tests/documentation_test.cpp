// The manual page and the README against the program: each names every key
// of the settings table, every diagnostic code and every file a run writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/diagnostics.h"
#include "driver/program.h"
#include "driver/settings_table.h"
#include "platform/console.h"
#include "platform/standard_error.h"
#include "tests/support/test_util.h"

namespace {

namespace fs = std::filesystem;

// The manual page's text with the escapes that can stand inside a name
// taken out: "\-" is a hyphen, "\&" and font changes are nothing.
std::string manualText() {
  const std::string source = readFile(sourceRoot() + "/tomewright.1");
  std::string text;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] != '\\' || i + 1 == source.size()) {
      text.push_back(source[i]);
      continue;
    }
    const char next = source[i + 1];
    if (next == '-') {
      text.push_back('-');
      ++i;
    } else if (next == '&') {
      ++i;
    } else if (next == 'f' && i + 2 < source.size()) {
      i += 2;
    } else {
      text.push_back(source[i]);
    }
  }
  return text;
}

bool isNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Whether `name` stands in `text` as a word of its own (a directory's name,
// which ends in "/", may have more of a path after it).
bool namesWord(const std::string& text, const std::string& name) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    const bool startsWord = at == 0 || !isNameByte(text[at - 1]);
    const bool endsWord = end == text.size() || !isNameByte(text[end]) || name.back() == '/';
    if (startsWord && endsWord) {
      return true;
    }
  }
  return false;
}

// The names of what a run with every output on writes into the output
// directory, a directory with "/" after its name.
std::vector<std::string> outputNames() {
  ScopedTempDir dir;
  std::string configuration = "SOURCEDIR=src\nDOCDIR=../doc\n";
  for (const SettingRow& row : kSettingRows) {
    if (row.kind == SettingKind::Flag && !printsNothing(row)) {
      configuration += std::string(row.key) + "=1\n";
    }
  }
  writeFile(dir / "tomewright.cfg", configuration);
  writeFile(dir / "src/empty.txt", "");
  std::string console;
  std::string errors;
  {
    CurrentDirectoryGuard guard;
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
    setConsoleSink(&console);
    setStandardErrorSink(&errors);
    const char* argv[] = {"tomewright"};
    EXPECT_EQ(runProgram(1, argv), 0) << errors;
    setConsoleSink(nullptr);
    setStandardErrorSink(nullptr);
  }
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir / "doc")) {
    names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
  }
  return names;
}

// Every name the two documents must give: keys, codes, outputs and the
// schema's file.
std::vector<std::string> documentedNames() {
  std::vector<std::string> names;
  for (const SettingRow& row : kSettingRows) {
    names.emplace_back(row.key);
  }
  for (const DiagnosticRow& row : kDiagnosticRows) {
    names.emplace_back(row.text);
  }
  for (const std::string& name : outputNames()) {
    names.push_back(name);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceRoot() + "/schema")) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(Documentation, TheRunWritesWhatTheTestLooksFor) {
  const std::vector<std::string> names = outputNames();
  for (const char* expected : {"index.html", "functions.txt", "catalogue.json", "tags", "site/"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
}

TEST(Documentation, TheManualPageNamesEveryKeyCodeAndOutput) {
  const std::string text = manualText();
  ASSERT_FALSE(text.empty());
  for (const std::string& name : documentedNames()) {
    EXPECT_TRUE(namesWord(text, name)) << "tomewright.1 does not name " << name;
  }
}

TEST(Documentation, TheReadmeNamesEveryKeyCodeAndOutput) {
  const std::string text = readFile(sourceRoot() + "/README.md");
  ASSERT_FALSE(text.empty());
  for (const std::string& name : documentedNames()) {
    EXPECT_NE(text.find("`" + name + "`"), std::string::npos) << "README.md does not name `" << name << "`";
  }
}

TEST(Documentation, AWordIsFoundOnlyWhole) {
  EXPECT_TRUE(namesWord("the tags file", "tags"));
  EXPECT_TRUE(namesWord("(tags)", "tags"));
  EXPECT_TRUE(namesWord("site/ holds", "site/"));
  EXPECT_FALSE(namesWord("the tagsfile", "tags"));
  EXPECT_FALSE(namesWord("Warnings", "Warning"));
  EXPECT_FALSE(namesWord("WarningsAsErrors only", "Warnings"));
  EXPECT_FALSE(namesWord("cut-line-x", "cut-line"));
  EXPECT_FALSE(namesWord("no-cut-line", "cut-line"));
}

}  // namespace
