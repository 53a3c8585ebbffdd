// Configuration file reader.
#include "driver/config_reader.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "driver/run_settings.h"
#include "platform/console.h"
#include "platform/file_io.h"

namespace {

// Reads a boolean word; returns false when the value is none of the four.
bool booleanValue(std::string_view value, bool& result) {
  if (value == "1" || value == "true") {
    result = true;
    return true;
  }
  if (value == "0" || value == "false") {
    result = false;
    return true;
  }
  return false;
}

bool readWholeFile(const std::string& fileName, std::string& contents) {
  int fd = openForReading(fileName.c_str());
  if (fd < 0) {
    return false;
  }
  char block[65536];
  bool ok = true;
  for (;;) {
    long count = readSome(fd, block, sizeof block);
    if (count < 0) {
      ok = false;
      break;
    }
    if (count == 0) {
      break;
    }
    contents.append(block, static_cast<std::size_t>(count));
  }
  closeFile(fd);
  return ok;
}

}  // namespace

bool applyConfigLine(Catalogue& catalogue, std::string_view line) {
  // A NUL byte ends the line's text, as it would a C string.
  std::size_t nul = line.find('\0');
  if (nul != std::string_view::npos) {
    line = line.substr(0, nul);
  }
  if (!line.empty() && line[0] == '/') {
    return true;
  }
  std::size_t keyStart = line.find_first_not_of('=');
  if (keyStart == std::string_view::npos) {
    return true;
  }
  std::size_t equals = line.find('=', keyStart);
  if (equals == std::string_view::npos) {
    return true;
  }
  std::string_view key = line.substr(keyStart, equals - keyStart);
  std::string_view value = line.substr(equals + 1);
  if (value.empty()) {
    return true;
  }
  bool flag = false;
  if (key == "DOCDIR") {
    setDocDir(catalogue, value);
  } else if (key == "SOURCEDIR") {
    if (!setSourceDir(catalogue, value)) {
      consoleLine("Cannot open source directory: ", catalogue.sourceDir);
      return false;
    }
  } else if (key == "OutputHTML") {
    if (booleanValue(value, flag)) {
      setDoHTML(catalogue, flag);
    }
  } else if (key == "OutputText") {
    if (booleanValue(value, flag)) {
      setDoTXT(catalogue, flag);
    }
  }
  return true;
}

ConfigResult readConfig(Catalogue& catalogue, const std::string& fileName) {
  // The whole file is read before any line is applied, so the SOURCEDIR
  // lines that change the current directory cannot affect the reading.
  std::string contents;
  if (!readWholeFile(fileName, contents)) {
    return ConfigResult::CannotOpen;
  }
  // A UTF-8 byte order mark, which some editors write at the very start of
  // a file, is not part of the first line; anywhere else it is text.
  const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t start = 0;
  if (contents.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
    start = kByteOrderMark.size();
  }
  while (start <= contents.size()) {
    std::size_t feed = contents.find('\n', start);
    std::size_t end = feed == std::string::npos ? contents.size() : feed;
    std::string_view line(contents.data() + start, end - start);
    if (feed != std::string::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (!applyConfigLine(catalogue, line)) {
      return ConfigResult::SourceDirUnusable;
    }
    if (feed == std::string::npos) {
      break;
    }
    start = feed + 1;
  }
  return ConfigResult::Read;
}
