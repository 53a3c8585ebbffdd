// The lines above a declaration.
#include "scanner/text_above.h"

#include <vector>

#include "scanner/text_cleanup.h"

namespace {

// The lines of `bytes` from the last one up, each without its line feed, the
// carriage return before it, and whatever follows a NUL byte (as in a piece).
// A first line that may be cut is not given.
class LinesUpward {
 public:
  LinesUpward(std::string_view bytes, bool firstIsWhole)
      : bytes_(bytes), firstIsWhole_(firstIsWhole), end_(bytes.size()), done_(bytes.empty()) {
    // The bytes end with the line feed of the line above the keyword's.
    if (end_ > 0 && bytes_[end_ - 1] == '\n') {
      --end_;
    }
  }

  bool next(std::string_view& line) {
    if (done_) {
      return false;
    }
    std::size_t start = 0;
    if (end_ > 0) {
      std::size_t feed = bytes_.rfind('\n', end_ - 1);
      start = feed == std::string_view::npos ? 0 : feed + 1;
    }
    line = bytes_.substr(start, end_ - start);
    if (start == 0) {
      done_ = true;
      if (!firstIsWhole_) {
        return false;
      }
    } else {
      end_ = start - 1;
    }
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    std::size_t nul = line.find('\0');
    if (nul != std::string_view::npos) {
      line = line.substr(0, nul);
    }
    return true;
  }

 private:
  std::string_view bytes_;
  bool firstIsWhole_;
  std::size_t end_;
  bool done_;
};

std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::size_t leadingBlanks(std::string_view text) { return passBlanks(text, 0); }

bool isBlankLine(std::string_view text) { return leadingBlanks(text) == text.size(); }

// The comment's text, line by line, made as the block's rules say.
std::string tidied(std::vector<std::string_view> lines) {
  lines.front().remove_prefix(leadingBlanks(lines.front()));
  bool starred = true;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (!isBlankLine(line) && line[leadingBlanks(line)] != '*') {
      starred = false;
    }
  }
  if (starred) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::string_view& line = lines[i];
      if (isBlankLine(line)) {
        line = std::string_view();
        continue;
      }
      line.remove_prefix(leadingBlanks(line) + 1);
      if (!line.empty() && isBlank(line.front())) {
        line.remove_prefix(1);
      }
    }
  } else {
    // The longest run of leading blanks, byte for byte, that every
    // non-empty line after the first begins with.
    std::string_view common;
    bool first = true;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::string_view line = lines[i];
      if (isBlankLine(line)) {
        continue;
      }
      std::string_view lead = line.substr(0, leadingBlanks(line));
      if (first) {
        common = lead;
        first = false;
        continue;
      }
      std::size_t n = 0;
      while (n < common.size() && n < lead.size() && common[n] == lead[n]) {
        ++n;
      }
      common = common.substr(0, n);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::string_view& line = lines[i];
      line = isBlankLine(line) ? std::string_view() : line.substr(common.size());
    }
  }
  std::size_t begin = 0;
  std::size_t end = lines.size();
  for (std::string_view& line : lines) {
    line = withoutTrailingBlanks(line);
  }
  while (begin < end && lines[begin].empty()) {
    ++begin;
  }
  while (end > begin && lines[end - 1].empty()) {
    --end;
  }
  std::string text;
  std::size_t length = 0;
  for (std::size_t i = begin; i < end; ++i) {
    length += lines[i].size() + 1;
  }
  text.reserve(length);
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) {
      text += '\n';
    }
    text.append(lines[i]);
  }
  return text;
}

}  // namespace

std::string commentBlockAbove(const TextAbove& above) {
  LinesUpward lines(above.bytes, above.fromFileStart);
  std::string_view line;
  do {
    if (!lines.next(line)) {
      return std::string();
    }
  } while (isBlankLine(line));
  line = withoutTrailingBlanks(line);
  if (line.size() < 2 || line.substr(line.size() - 2) != "*/") {
    return std::string();
  }
  const std::string_view bytes = above.bytes;
  const std::size_t close = static_cast<std::size_t>(line.data() - bytes.data()) + line.size() - 2;
  // A first line that may be cut holds no opening.
  std::size_t lowest = 0;
  if (!above.fromFileStart) {
    lowest = bytes.find('\n');
    if (lowest == std::string_view::npos || lowest >= close) {
      return std::string();
    }
    ++lowest;
  }
  // The nearest "/*" before the closing, in one pass up that counts the
  // lines; one after a NUL byte on its line is no part of that line.
  std::size_t open = std::string_view::npos;
  std::size_t feeds = 0;
  for (std::size_t i = close; i >= lowest + 2; --i) {
    char c = bytes[i - 1];
    if (c == '\n') {
      if (++feeds == kCommentBlockLineLimit) {
        return std::string();
      }
      continue;
    }
    if (c != '*' || bytes[i - 2] != '/') {
      continue;
    }
    std::size_t lineStart = bytes.rfind('\n', i - 2);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    if (bytes.substr(lineStart, i - 2 - lineStart).find('\0') == std::string_view::npos) {
      open = i - 2;
      break;
    }
  }
  // "/**/" closes where it opens; a plain "/*" is no doc's.
  if (open == std::string_view::npos || open + 2 >= close ||
      (bytes[open + 2] != '!' && bytes[open + 2] != '*')) {
    return std::string();
  }
  // The text's lines, each without the carriage return before its line feed
  // and what follows a NUL byte.
  std::vector<std::string_view> text;
  text.reserve(32);
  std::string_view rest = bytes.substr(open + 3, close - open - 3);
  for (;;) {
    std::size_t feed = rest.find('\n');
    std::string_view piece = rest.substr(0, feed);
    if (feed != std::string_view::npos && !piece.empty() && piece.back() == '\r') {
      piece.remove_suffix(1);
    }
    std::size_t nul = piece.find('\0');
    text.push_back(nul == std::string_view::npos ? piece : piece.substr(0, nul));
    if (feed == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(feed + 1);
  }
  return tidied(std::move(text));
}

namespace {

// Whether `line` starts with "void NAME::NAME(", giving the two names.
bool isDefinitionLine(std::string_view line, std::string_view& owner, std::string_view& name) {
  std::size_t i = 0;
  if (!blanksThen(line, i, "void") || i >= line.size() || !isBlank(line[i])) {
    return false;
  }
  return identifierAt(line, i, owner) && blanksThen(line, i, "::") && identifierAt(line, i, name) &&
         blanksThen(line, i, "(");
}

}  // namespace

DefinitionAbove definitionAbove(const TextAbove& above, std::size_t from) {
  DefinitionAbove result;
  from = from < above.bytes.size() ? from : above.bytes.size();
  LinesUpward lines(above.bytes.substr(from), above.fromFileStart || from > 0);
  std::string_view line;
  while (lines.next(line)) {
    std::string_view owner;
    std::string_view name;
    if (isDefinitionLine(line, owner, name)) {
      result.found = true;
      if (name == "initPersistFields") {
        result.className = std::string(owner);
      }
      return result;
    }
  }
  return result;
}
