// Configuration file reader.
#include "driver/config_reader.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "catalogue/ascii.h"
#include "catalogue/catalogue.h"
#include "driver/run_settings.h"
#include "platform/console.h"
#include "platform/failure_reason.h"
#include "platform/file_io.h"
#include "platform/standard_error.h"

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

namespace {

// The keys whose value is a text rather than a flag.
constexpr std::string_view kTextKeys[] = {"DOCDIR", "SOURCEDIR", "SourceLink"};

const FlagSetting* flagOf(std::string_view key) {
  for (const FlagSetting& flag : kFlagSettings) {
    if (flag.key == key) {
      return &flag;
    }
  }
  return nullptr;
}

bool isKnownKey(std::string_view key) {
  for (std::string_view known : kTextKeys) {
    if (known == key) {
      return true;
    }
  }
  return flagOf(key) != nullptr;
}

bool sameButForCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// The known key that `key` equals but for letter case or blanks around it.
std::string_view knownKeyLike(std::string_view key) {
  std::size_t first = key.find_first_not_of(" \t");
  std::size_t last = key.find_last_not_of(" \t");
  std::string_view trimmed =
      first == std::string_view::npos ? std::string_view() : key.substr(first, last - first + 1);
  for (std::string_view known : kTextKeys) {
    if (sameButForCase(trimmed, known)) {
      return known;
    }
  }
  for (const FlagSetting& flag : kFlagSettings) {
    if (sameButForCase(trimmed, flag.key)) {
      return flag.key;
    }
  }
  return {};
}

bool isBlanksOnly(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

void addConfigDiagnostic(Catalogue& catalogue, DiagnosticCode code, std::string_view key, std::string message,
                         const ConfigLineOrigin& origin) {
  Diagnostic diagnostic;
  diagnostic.code = code;
  diagnostic.name = std::string(key);
  diagnostic.message = std::move(message);
  diagnostic.origin = DiagnosticOrigin::ConfigFile;
  diagnostic.file = std::string(origin.fileName);
  diagnostic.line = origin.lineNumber;
  catalogue.diagnostics.push_back(std::move(diagnostic));
}

// A configuration line cut into its key and value; `hasValue` is false when
// the line holds no "=" after its key.
struct KeyAndValue {
  std::string_view key;
  std::string_view value;
  bool hasValue = false;
};

// Cuts `line` (NUL already removed, not a comment): leading "=" are skipped,
// the key runs to the next "=", the value is the rest.
KeyAndValue keyAndValueOf(std::string_view line) {
  KeyAndValue parts;
  std::size_t keyStart = line.find_first_not_of('=');
  if (keyStart == std::string_view::npos) {
    return parts;
  }
  std::size_t equals = line.find('=', keyStart);
  parts.key =
      line.substr(keyStart, equals == std::string_view::npos ? std::string_view::npos : equals - keyStart);
  if (equals != std::string_view::npos) {
    parts.value = line.substr(equals + 1);
    parts.hasValue = true;
  }
  return parts;
}

std::string_view textBeforeNul(std::string_view line) {
  std::size_t nul = line.find('\0');
  return nul == std::string_view::npos ? line : line.substr(0, nul);
}

// Applies the settings that print no console line from `rest`, the lines
// that reading stopped before, so that they govern the whole run wherever
// they stand.
void applySilentSettings(Catalogue& catalogue, std::string_view rest) {
  while (!rest.empty()) {
    std::size_t feed = rest.find('\n');
    std::string_view line = textBeforeNul(rest.substr(0, feed));
    rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
    if (!line.empty() && line.back() == '\r' && feed != std::string_view::npos) {
      line.remove_suffix(1);
    }
    if (isBlanksOnly(line) || line[0] == '/') {
      continue;
    }
    KeyAndValue parts = keyAndValueOf(line);
    const FlagSetting* flag = flagOf(parts.key);
    bool on = false;
    if (flag != nullptr && flag->trueLine.empty() && booleanValue(parts.value, on)) {
      catalogue.*flag->setting = on;
    }
  }
}

}  // namespace

bool applyConfigLine(Catalogue& catalogue, std::string_view line, const ConfigLineOrigin& origin) {
  // A NUL byte ends the line's text, as it would a C string.
  line = textBeforeNul(line);
  if (isBlanksOnly(line) || line[0] == '/') {
    return true;
  }
  KeyAndValue parts = keyAndValueOf(line);
  std::string_view key = parts.key;
  std::string_view value = parts.value;
  if (!isKnownKey(key)) {
    std::string_view like = knownKeyLike(key);
    addConfigDiagnostic(
        catalogue, DiagnosticCode::UnknownKey, key,
        "unknown key '" + std::string(key) + "'" +
            (like.empty() ? std::string("; the line is ignored")
                          : "; did you mean '" + std::string(like) + "'? The line is ignored"),
        origin);
    return true;
  }
  if (value.empty()) {
    addConfigDiagnostic(catalogue, DiagnosticCode::BadValue, key,
                        std::string(key) +
                            (parts.hasValue ? " has an empty value" : " has no '=' and no value") +
                            "; the line is ignored",
                        origin);
    return true;
  }
  if (key == "DOCDIR") {
    setDocDir(catalogue, value);
  } else if (key == "SOURCEDIR") {
    if (!setSourceDir(catalogue, value)) {
      std::string reason = lastFailureReason();
      consoleLine("Cannot open source directory: ", catalogue.sourceDir);
      errorLine("cannot enter the source directory " + catalogue.sourceDir + ": " + reason);
      return false;
    }
  } else if (key == "SourceLink") {
    catalogue.sourceLink.assign(value);
  } else {
    const FlagSetting& flag = *flagOf(key);
    bool on = false;
    if (booleanValue(value, on)) {
      setFlag(catalogue, flag, on);
    } else {
      addConfigDiagnostic(catalogue, DiagnosticCode::BadValue, key,
                          "'" + std::string(value) + "' is not a value of " + std::string(key) +
                              " (1, true, 0 or false); the line is ignored",
                          origin);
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
  uint32_t lineNumber = 0;
  while (start <= contents.size()) {
    std::size_t feed = contents.find('\n', start);
    std::size_t end = feed == std::string::npos ? contents.size() : feed;
    std::string_view line(contents.data() + start, end - start);
    if (feed != std::string::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    ++lineNumber;
    if (!applyConfigLine(catalogue, line, ConfigLineOrigin{fileName, lineNumber})) {
      applySilentSettings(catalogue, std::string_view(contents).substr(
                                         feed == std::string::npos ? contents.size() : feed + 1));
      return ConfigResult::SourceDirUnusable;
    }
    if (feed == std::string::npos) {
      break;
    }
    start = feed + 1;
  }
  return ConfigResult::Read;
}
