// The run's setting operations.
#include "driver/setting_operations.h"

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

// The row must be a Flag row: in the others the `flag` pointer is null, and the last statement
// stores through it.
void setFlag(RunSettings& settings, const SettingRow& row, bool value) {
  std::string_view line = value ? row.trueLine : row.falseLine;
  if (!line.empty()) {
    consoleLine(line);
  }
  settings.*row.flag = value;
}

Status setDirectory(RunSettings& settings, const SettingRow& row, std::string_view path) {
  std::string& stored = settings.*row.text;
  stored.assign(path);
  // DOCDIR and CompareWith end here, kept as written; their separators are converted when the path
  // is used.
  if (!row.enteredAtOnce) {
    return Status();
  }
  if (stored.empty() || (stored.back() != '/' && stored.back() != '\\')) {
    stored.push_back(kPathSeparator);
  }
  // Converted before entering, so the stored text, the path entered and the printed path agree.
  stored = withPlatformSeparators(stored);
  Status entered = changeDirectory(stored);
  // Printed even when entering failed; the status carries the reason.
  consoleLine(row.trueLine, stored);
  return entered;
}

void setText(RunSettings& settings, const SettingRow& row, std::string_view value) {
  (settings.*row.text).assign(value);
}
