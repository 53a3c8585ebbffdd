// The escaping of text in the design's HTML pages.
#include "html/html_escape.h"

void writeEscaped(OutputFile& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      default:
        continue;
    }
    out.write(text.substr(start, i - start));
    out.write(entity);
    start = i + 1;
  }
  out.write(text.substr(start));
}
