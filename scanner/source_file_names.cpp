// The name test of the source files.
#include "scanner/source_file_names.h"

namespace {

bool endsWith(std::string_view text, std::string_view ending) {
  // The size test must come first: for a shorter text the subtraction would wrap and substr would
  // throw.
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

bool isChosenFileName(std::string_view name) {
  std::size_t n = name.size();
  // For "myd3dgl.cc", n is 10 and the five characters from 2 match, so its ending is never tested.
  if (n >= 8 && name.substr(n - 8, 5) == "d3dgl") {
    return false;
  }
  return endsWith(name, ".h") || endsWith(name, ".c") || endsWith(name, ".cc") || endsWith(name, "cpp");
}
