// The configuration file: comment lines, KEY=value settings applied one by
// one as they are read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/diagnostics.h"
#include "platform/status.h"

struct RunSettings;

enum class ConfigResult {
  Read,               // read to its end, every setting applied
  CannotOpen,         // missing, unreadable or not a regular file
  SourceDirUnusable,  // a SOURCEDIR could not be entered; reading stopped
};

// Reads `fileName` (relative to the current directory) and applies each
// line to `settings`, its diagnostics appended to `diagnostics`; a UTF-8 byte order mark at the very start of
// the file is skipped. When a SOURCEDIR cannot be entered, prints "Cannot open source directory: " with its
// normalised path and stops there; the settings that print no line are still taken from the lines after it.
// When the file cannot be opened or read, `openFailure` (if given) receives the reason.
ConfigResult readConfig(RunSettings& settings, std::vector<Diagnostic>& diagnostics,
                        const std::string& fileName, Status* openFailure = nullptr);

// The lines of a configuration file's text, each without its line feed and
// without a carriage return right before it; the text after the last line
// feed is a line too, empty or not. The one way the file is cut into lines.
class ConfigLines {
 public:
  explicit ConfigLines(std::string_view contents) : rest_(contents) {}
  // Gives the next line; false once every line has been given.
  bool next(std::string_view& line);
  // The number of the line given last, from 1.
  uint32_t lineNumber() const { return lineNumber_; }

 private:
  std::string_view rest_;
  uint32_t lineNumber_ = 0;
  bool finished_ = false;
};

// Where a configuration line stands: the file as named on the command line
// and the line's number, from 1.
struct ConfigLineOrigin {
  std::string_view fileName;
  uint32_t lineNumber = 0;
};

// Applies one line (without its line end): "/" first makes it a comment;
// leading "=" are skipped; the key runs to the next "=", the value is the
// rest. An unknown key gets an unknown-key diagnostic, a known key without a
// value or with an unaccepted flag value a bad-value one, and the line is
// ignored, as is a text the key's row does not accept; empty and blanks-only
// lines are ignored without one. Returns false when a SOURCEDIR could not be
// entered.
bool applyConfigLine(RunSettings& settings, std::vector<Diagnostic>& diagnostics, std::string_view line,
                     const ConfigLineOrigin& origin = {});
