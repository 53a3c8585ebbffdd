// The configuration keys' rows and the look-ups over them.
#include "driver/settings_table.h"

#include "catalogue/ascii.h"

namespace {

bool startsWithButForCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && equalFoldingAscii(text.substr(0, start.size()), start);
}

}  // namespace

bool isAcceptedSourceLink(std::string_view link) {
  if (startsWithButForCase(link, "http://") || startsWithButForCase(link, "https://")) {
    return true;
  }
  if (!link.empty() && (link[0] == ' ' || link[0] == '\t')) {
    return false;
  }
  // "//host/..." leads to another host; browsers read a "\" there as a "/".
  auto isSlash = [](char c) { return c == '/' || c == '\\'; };
  if (link.size() >= 2 && isSlash(link[0]) && isSlash(link[1])) {
    return false;
  }
  // A ":" before the path, query or fragment would make the text the start
  // of a scheme ("javascript:", "data:"), which a browser would follow.
  std::size_t colon = link.find(':');
  return colon == std::string_view::npos || link.find_first_of("/?#") < colon;
}

const SettingRow* settingRowOf(std::string_view key) {
  for (const SettingRow& row : kSettingRows) {
    if (row.key == key) {
      return &row;
    }
  }
  return nullptr;
}

std::string_view keyLike(std::string_view key) {
  std::size_t first = key.find_first_not_of(" \t");
  std::size_t last = key.find_last_not_of(" \t");
  std::string_view trimmed =
      first == std::string_view::npos ? std::string_view() : key.substr(first, last - first + 1);
  for (const SettingRow& row : kSettingRows) {
    if (equalFoldingAscii(trimmed, row.key)) {
      return row.key;
    }
  }
  return {};
}

std::string flagWordsText() {
  constexpr std::size_t kCount = sizeof(kFlagWords) / sizeof(kFlagWords[0]);
  std::string text;
  for (std::size_t i = 0; i < kCount; ++i) {
    if (i > 0) {
      text += i + 1 == kCount ? " or " : ", ";
    }
    text += kFlagWords[i].word;
  }
  return text;
}
