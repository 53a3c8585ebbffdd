// Page file names.
#include "catalogue/page_names.h"

// Builds the file name one byte out per stem byte, so the reserved size is exact.
std::string pageFileName(std::string_view stem, bool (*leadsOut)(char)) {
  std::string fileName;
  fileName.reserve(stem.size() + kPageSuffix.size());
  for (char c : stem) {
    fileName.push_back(pageFileNameByte(c, leadsOut));
  }
  fileName.append(kPageSuffix);
  return fileName;
}
