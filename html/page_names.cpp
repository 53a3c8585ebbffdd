// Page file names and link targets.
#include "html/page_names.h"

#include "catalogue/ascii.h"
#include "platform/directory.h"

// Whole stems and single bytes go through the same leadsOutOfFileName test, so both replace by one
// rule; pageHref then encodes a finished file name.
std::string pageFileName(std::string_view stem) { return pageFileName(stem, leadsOutOfFileName); }

char pageFileNameByte(char c) { return pageFileNameByte(c, leadsOutOfFileName); }

std::string pageHref(std::string_view fileName) {
  std::string href;
  href.reserve(fileName.size());
  appendPercentEncoded(href, fileName, "-._~!$'()*+,;=@");
  return href;
}
