// Configuration file reader.
#include "driver/config_reader.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "catalogue/diagnostics.h"
#include "catalogue/run_settings.h"
#include "driver/setting_operations.h"
#include "driver/settings_table.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/standard_error.h"

namespace {

// Reads a flag word; returns false when the value is none of kFlagWords.
bool booleanValue(std::string_view value, bool& result) {
  for (const FlagWord& flag : kFlagWords) {
    if (value == flag.word) {
      result = flag.value;
      return true;
    }
  }
  return false;
}

Status readWholeFile(const std::string& fileName, std::string& contents) {
  int fd = -1;
  Status status = openForReading(fileName.c_str(), fd);
  if (!status.ok()) {
    return status;
  }
  char block[65536];
  for (;;) {
    std::size_t count = 0;
    status = readSome(fd, block, sizeof block, count);
    if (!status.ok() || count == 0) {
      break;
    }
    contents.append(block, count);
  }
  closeReadFile(fd);
  return status;
}

bool isBlanksOnly(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

void addConfigDiagnostic(std::vector<Diagnostic>& diagnostics, DiagnosticCode code, std::string_view key,
                         std::string message, const ConfigLineOrigin& origin) {
  Diagnostic diagnostic;
  diagnostic.code = code;
  diagnostic.name = std::string(key);
  diagnostic.message = std::move(message);
  diagnostic.origin = DiagnosticOrigin::ConfigFile;
  diagnostic.file = std::string(origin.fileName);
  diagnostic.line = origin.lineNumber;
  diagnostics.push_back(std::move(diagnostic));
}

void addBadValue(std::vector<Diagnostic>& diagnostics, std::string_view key, std::string_view value,
                 std::string_view acceptedValues, const ConfigLineOrigin& origin) {
  addConfigDiagnostic(diagnostics, DiagnosticCode::BadValue, key,
                      "'" + std::string(value) + "' is not a value of " + std::string(key) + " (" +
                          std::string(acceptedValues) + "); the line is ignored",
                      origin);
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

// How a line is applied: with its diagnostics and console lines, or, after
// a source directory stopped the reading, only for the switches that print
// nothing (the warning settings, which govern the report of the whole run)
// and without a diagnostic.
enum class Application { Whole, SilentOnly };

// Applies `value` to `row` (a known key with a value). Returns false when a
// SOURCEDIR could not be entered.
bool applySetting(RunSettings& settings, std::vector<Diagnostic>& diagnostics, const SettingRow& row,
                  std::string_view value, const ConfigLineOrigin& origin, Application application) {
  const bool report = application == Application::Whole;
  switch (row.kind) {
    case SettingKind::Flag: {
      bool on = false;
      if (booleanValue(value, on)) {
        setFlag(settings, row, on);
      } else if (report) {
        static const std::string kAccepted = flagWordsText();
        addBadValue(diagnostics, row.key, value, kAccepted, origin);
      }
      return true;
    }
    case SettingKind::Text:
      if (row.accepts == nullptr || row.accepts(value)) {
        setText(settings, row, value);
      } else if (report) {
        addBadValue(diagnostics, row.key, value, row.acceptedValues, origin);
      }
      return true;
    case SettingKind::Directory: {
      Status entered = setDirectory(settings, row, value);
      if (!entered.ok()) {
        consoleLine("Cannot open source directory: ", settings.*row.text);
        errorLine("cannot enter the source directory " + settings.*row.text + ": " + entered.reason());
        return false;
      }
      return true;
    }
  }
  return true;
}

bool applyLine(RunSettings& settings, std::vector<Diagnostic>& diagnostics, std::string_view line,
               const ConfigLineOrigin& origin, Application application) {
  // A NUL byte ends the line's text, as it would a C string.
  line = textBeforeNul(line);
  if (isBlanksOnly(line) || line[0] == '/') {
    return true;
  }
  const KeyAndValue parts = keyAndValueOf(line);
  const SettingRow* row = settingRowOf(parts.key);
  if (application == Application::SilentOnly) {
    if (row != nullptr && row->kind == SettingKind::Flag && printsNothing(*row)) {
      applySetting(settings, diagnostics, *row, parts.value, origin, application);
    }
    return true;
  }
  if (row == nullptr) {
    std::string_view like = keyLike(parts.key);
    addConfigDiagnostic(
        diagnostics, DiagnosticCode::UnknownKey, parts.key,
        "unknown key '" + std::string(parts.key) + "'" +
            (like.empty() ? std::string("; the line is ignored")
                          : "; did you mean '" + std::string(like) + "'? The line is ignored"),
        origin);
    return true;
  }
  if (parts.value.empty()) {
    addConfigDiagnostic(diagnostics, DiagnosticCode::BadValue, parts.key,
                        std::string(parts.key) +
                            (parts.hasValue ? " has an empty value" : " has no '=' and no value") +
                            "; the line is ignored",
                        origin);
    return true;
  }
  return applySetting(settings, diagnostics, *row, parts.value, origin, application);
}

}  // namespace

bool ConfigLines::next(std::string_view& line) {
  if (finished_) {
    return false;
  }
  std::size_t feed = rest_.find('\n');
  line = rest_.substr(0, feed);
  if (feed == std::string_view::npos) {
    finished_ = true;
    rest_ = {};
  } else {
    rest_.remove_prefix(feed + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
  }
  ++lineNumber_;
  return true;
}

bool applyConfigLine(RunSettings& settings, std::vector<Diagnostic>& diagnostics, std::string_view line,
                     const ConfigLineOrigin& origin) {
  return applyLine(settings, diagnostics, line, origin, Application::Whole);
}

ConfigResult readConfig(RunSettings& settings, std::vector<Diagnostic>& diagnostics,
                        const std::string& fileName, Status* openFailure) {
  // The whole file is read before any line is applied, so the SOURCEDIR
  // lines that change the current directory cannot affect the reading.
  std::string contents;
  Status read = readWholeFile(fileName, contents);
  if (!read.ok()) {
    if (openFailure != nullptr) {
      *openFailure = read;
    }
    return ConfigResult::CannotOpen;
  }
  // A UTF-8 byte order mark, which some editors write at the very start of
  // a file, is not part of the first line; anywhere else it is text.
  const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t start = 0;
  if (contents.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
    start = kByteOrderMark.size();
  }
  ConfigLines lines(std::string_view(contents).substr(start));
  std::string_view line;
  while (lines.next(line)) {
    if (!applyConfigLine(settings, diagnostics, line, ConfigLineOrigin{fileName, lines.lineNumber()})) {
      // The settings that print no line govern the whole run wherever they
      // stand, so they are still taken from the lines not read.
      while (lines.next(line)) {
        applyLine(settings, diagnostics, line, ConfigLineOrigin{fileName, lines.lineNumber()},
                  Application::SilentOnly);
      }
      return ConfigResult::SourceDirUnusable;
    }
  }
  return ConfigResult::Read;
}
