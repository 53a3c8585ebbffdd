// The run's setting operations.
#include "driver/run_settings.h"

#include "catalogue/catalogue.h"
#include "platform/console.h"
#include "platform/directory.h"

std::string withPlatformSeparators(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '/' || c == '\\') {
      c = kPathSeparator;
    }
  }
  return result;
}

void setDoHTML(Catalogue& catalogue, bool value) {
  consoleLine(value ? "doHTML set to true" : "doHTML set to false");
  catalogue.doHTML = value;
}

void setDoTXT(Catalogue& catalogue, bool value) {
  consoleLine(value ? "doTXT set to true" : "doTXT set to false");
  catalogue.doTXT = value;
}

bool setSourceDir(Catalogue& catalogue, std::string_view path) {
  std::string& sourceDir = catalogue.sourceDir;
  sourceDir.assign(path);
  if (sourceDir.empty() || (sourceDir.back() != '/' && sourceDir.back() != '\\')) {
    sourceDir.push_back(kPathSeparator);
  }
  sourceDir = withPlatformSeparators(sourceDir);
  bool entered = changeDirectory(sourceDir);
  consoleLine("Setting Base Directory to ", sourceDir);
  return entered;
}

void setDocDir(Catalogue& catalogue, std::string_view path) { catalogue.docDir.assign(path); }
