// The Catalogue's setting operations.
#include "catalogue/catalogue.h"

#include "driver/console.h"
#include "driver/directory.h"

// Works on a copy; both kinds of slash become kPathSeparator, so mixed paths come out uniform.
std::string withPlatformSeparators(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '/' || c == '\\') {
      c = kPathSeparator;
    }
  }
  return result;
}

void Catalogue::setDoHTML(bool value) {
  consoleLine(value ? "doHTML set to true" : "doHTML set to false");
  doHTML = value;
}

void Catalogue::setDoTXT(bool value) {
  consoleLine(value ? "doTXT set to true" : "doTXT set to false");
  doTXT = value;
}

// The path is stored and printed even when changeDirectory fails; only the result tells the
// caller.
bool Catalogue::setSourceDir(std::string_view path) {
  sourceDir.assign(path);
  if (sourceDir.empty() || (sourceDir.back() != '/' && sourceDir.back() != '\\')) {
    sourceDir.push_back(kPathSeparator);
  }
  sourceDir = withPlatformSeparators(sourceDir);
  bool entered = changeDirectory(sourceDir);
  consoleLine("Setting Base Directory to ", sourceDir);
  return entered;
}

// Kept exactly as given, unlike the source directory: no separator is added or replaced.
void Catalogue::setDocDir(std::string_view path) { docDir.assign(path); }
