// Relative paths between absolute paths.
#include "platform/relative_path.h"

#include <cstddef>
#include <vector>

namespace {

// Splits both absolute paths into parts, counts the leading parts they share, then climbs out of
// what remains of one and descends into what remains of the other. The parts are views into the
// caller's strings, so those must stay unchanged until the result is built.
std::vector<std::string_view> partsOf(std::string_view path, char separator) {
  if (!path.empty() && path.back() == separator) {
    path.remove_suffix(1);
  }
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = path.find(separator);
    parts.push_back(path.substr(0, at));
    if (at == std::string_view::npos) {
      return parts;
    }
    path.remove_prefix(at + 1);
  }
}

std::size_t rootParts(std::string_view path, const PathRules& rules) {
  bool share = rules.separator == '\\' && path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
  // The share \\server\share\doc splits into two empty parts, server, share and doc, so its root
  // is four parts.
  return share ? 4 : 1;
}

char foldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b, const PathRules& rules) {
  if (a.size() != b.size()) {
    return false;
  }
  if (!rules.caseBlind) {
    return a == b;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldedAscii(a[i]) != foldedAscii(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool relativePath(std::string_view from, std::string_view to, const PathRules& rules, std::string& path) {
  // Neither input may view this string, since it is emptied before they are split.
  path.clear();
  std::vector<std::string_view> fromParts = partsOf(from, rules.separator);
  std::vector<std::string_view> toParts = partsOf(to, rules.separator);
  std::size_t shared = 0;
  while (shared < fromParts.size() && shared < toParts.size() &&
         sameName(fromParts[shared], toParts[shared], rules)) {
    ++shared;
  }
  // Both roots must lie wholly within the shared parts: \\server\one\doc and \\server\two\doc
  // share three of the four needed.
  if (shared < rootParts(from, rules) || shared < rootParts(to, rules)) {
    return false;
  }
  for (std::size_t i = shared; i < fromParts.size(); ++i) {
    path.append(path.empty() ? ".." : "/..");
  }
  for (std::size_t i = shared; i < toParts.size(); ++i) {
    if (!path.empty()) {
      path.push_back('/');
    }
    path.append(toParts[i]);
  }
  return true;
}
