// The run's setting operations.
#include "driver/run_settings.h"

#include "catalogue/catalogue.h"
#include "platform/console.h"
#include "platform/directory.h"

// Applies configuration values to the Catalogue. A flag goes through its table row, which pairs a
// member pointer with two console lines; the source directory also becomes the process's current
// directory, so relative paths used afterwards resolve from it.
std::string withPlatformSeparators(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '/' || c == '\\') {
      c = kPathSeparator;
    }
  }
  return result;
}

// The size is repeated in the header's extern declaration, so a new row changes both. Rows with
// empty lines are stored silently by setFlag.
const FlagSetting kFlagSettings[7] = {
    {"OutputHTML", &Catalogue::doHTML, "doHTML set to true", "doHTML set to false"},
    {"OutputText", &Catalogue::doTXT, "doTXT set to true", "doTXT set to false"},
    {"OutputJSON", &Catalogue::doJSON, "doJSON set to true", "doJSON set to false"},
    {"OutputTags", &Catalogue::doTags, "doTags set to true", "doTags set to false"},
    {"OutputSite", &Catalogue::doSite, "doSite set to true", "doSite set to false"},
    {"Warnings", &Catalogue::warnings, "", ""},
    {"WarningsAsErrors", &Catalogue::warningsAsErrors, "", ""},
};

void setFlag(Catalogue& catalogue, const FlagSetting& flag, bool value) {
  std::string_view line = value ? flag.trueLine : flag.falseLine;
  if (!line.empty()) {
    consoleLine(line);
  }
  catalogue.*flag.setting = value;
}

bool setSourceDir(Catalogue& catalogue, std::string_view path) {
  std::string& sourceDir = catalogue.sourceDir;
  sourceDir.assign(path);
  // Either separator counts as an ending: "src" gains one, "src\" does not.
  if (sourceDir.empty() || (sourceDir.back() != '/' && sourceDir.back() != '\\')) {
    sourceDir.push_back(kPathSeparator);
  }
  sourceDir = withPlatformSeparators(sourceDir);
  bool entered = changeDirectory(sourceDir);
  // Printed whether or not the directory was entered; only the result tells.
  consoleLine("Setting Base Directory to ", sourceDir);
  return entered;
}

void setDocDir(Catalogue& catalogue, std::string_view path) { catalogue.docDir.assign(path); }
