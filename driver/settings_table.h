// The configuration keys as rows: each key's kind, where its value is stored
// and the console lines it prints. Reading, checking, suggesting and the
// settings that govern a stopped reading all look a row up here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/run_settings.h"

enum class SettingKind {
  Directory,  // a path; "/" and "\" both separate its parts
  Flag,       // one of kFlagWords
  Text,       // a text taken as written, when the row's check accepts it
};

// A word a flag accepts, and the value it gives.
struct FlagWord {
  std::string_view word;  // matched byte for byte against the whole value
  bool value;
};

// The flag words, in the order a bad-value message lists them.
inline constexpr FlagWord kFlagWords[] = {{"1", true}, {"true", true}, {"0", false}, {"false", false}};

// The flag words as a bad-value message lists them: "1, true, 0 or false".
std::string flagWordsText();

struct SettingRow {
  std::string_view key;  // matched byte for byte against the whole key
  SettingKind kind;
  // Where the value goes: `flag` for a Flag row, `text` for the others.
  bool RunSettings::*flag;
  std::string RunSettings::*text;
  // The console lines: a flag's two lines for true and false; for a
  // directory, the start of a line that the stored path follows. Empty for
  // a setting that prints nothing.
  std::string_view trueLine;
  std::string_view falseLine;
  // A directory entered as soon as its line is read (the source tree's root).
  bool enteredAtOnce;
  // A Text row's check of its value, nullptr when every value is accepted,
  // and the values it accepts, as its bad-value message words them.
  bool (*accepts)(std::string_view value);
  std::string_view acceptedValues;
};

// Whether `link` may stand as the SourceLink template: it starts with
// "http://" or "https://" (letter case aside), or it is a relative URL: no
// blank first, not two slashes first (another host; "\" counts as "/"), and
// no ":" before its first "/", "?" or "#".
bool isAcceptedSourceLink(std::string_view link);

// The rows of each shape.
constexpr SettingRow flagRow(std::string_view key, bool RunSettings::*flag, std::string_view trueLine,
                             std::string_view falseLine) {
  return {key, SettingKind::Flag, flag, nullptr, trueLine, falseLine, false, nullptr, ""};
}
constexpr SettingRow silentFlagRow(std::string_view key, bool RunSettings::*flag) {
  return flagRow(key, flag, "", "");
}
constexpr SettingRow directoryRow(std::string_view key, std::string RunSettings::*text, std::string_view line,
                                  bool enteredAtOnce) {
  return {key, SettingKind::Directory, nullptr, text, line, "", enteredAtOnce, nullptr, ""};
}
constexpr SettingRow textRow(std::string_view key, std::string RunSettings::*text,
                             bool (*accepts)(std::string_view) = nullptr,
                             std::string_view acceptedValues = "") {
  return {key, SettingKind::Text, nullptr, text, "", "", false, accepts, acceptedValues};
}

// One row per key.
inline constexpr SettingRow kSettingRows[] = {
    directoryRow("SOURCEDIR", &RunSettings::sourceDir, "Setting Base Directory to ", true),
    directoryRow("DOCDIR", &RunSettings::docDir, "", false),
    flagRow("OutputHTML", &RunSettings::doHTML, "doHTML set to true", "doHTML set to false"),
    flagRow("OutputText", &RunSettings::doTXT, "doTXT set to true", "doTXT set to false"),
    flagRow("OutputJSON", &RunSettings::doJSON, "doJSON set to true", "doJSON set to false"),
    flagRow("OutputTags", &RunSettings::doTags, "doTags set to true", "doTags set to false"),
    flagRow("OutputSite", &RunSettings::doSite, "doSite set to true", "doSite set to false"),
    silentFlagRow("Warnings", &RunSettings::warnings),
    silentFlagRow("WarningsAsErrors", &RunSettings::warningsAsErrors),
    textRow("SourceLink", &RunSettings::sourceLink, isAcceptedSourceLink,
            "a URL that starts with http:// or https://, or a relative URL"),
    textRow("SiteTitle", &RunSettings::siteTitle),
    silentFlagRow("NewerForms", &RunSettings::newerForms),
    directoryRow("CompareWith", &RunSettings::compareWith, "", false),
    silentFlagRow("ChangesAsErrors", &RunSettings::changesAsErrors),
};

inline constexpr std::size_t kSettingCount = sizeof(kSettingRows) / sizeof(kSettingRows[0]);

// The row of `key`, matched byte for byte, or nullptr for an unknown key.
const SettingRow* settingRowOf(std::string_view key);

// The key of the row that `key` equals but for ASCII letter case or blanks
// around it, or an empty text when there is none.
std::string_view keyLike(std::string_view key);

// Whether the row prints nothing when it is applied: such switches are still
// taken from the lines after a source directory that stopped the reading.
constexpr bool printsNothing(const SettingRow& row) { return row.trueLine.empty() && row.falseLine.empty(); }
