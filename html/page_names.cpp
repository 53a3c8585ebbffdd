// Page file names and link targets.
#include "html/page_names.h"

#include <cstring>

#include "platform/directory.h"

std::string pageFileName(std::string_view stem) { return pageFileName(stem, leadsOutOfFileName); }

char pageFileNameByte(char c) { return pageFileNameByte(c, leadsOutOfFileName); }

namespace {

bool keptInHref(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
    return true;
  }
  // Every byte of the set, but not the terminating zero that strchr would match.
  return c != '\0' && std::strchr("-._~!$'()*+,;=@", c) != nullptr;
}

}  // namespace

std::string pageHref(std::string_view fileName) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string href;
  href.reserve(fileName.size());
  for (char c : fileName) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (keptInHref(byte)) {
      href.push_back(c);
    } else {
      href.push_back('%');
      href.push_back(kHexDigits[byte >> 4]);
      href.push_back(kHexDigits[byte & 0x0F]);
    }
  }
  return href;
}
