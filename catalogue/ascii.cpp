// ASCII facts the outputs share.
#include "catalogue/ascii.h"

// Encodes byte by byte, appending after what `out` already holds; "%" itself becomes "%25" unless
// `keep` lists it.
void appendPercentEncoded(std::string& out, std::string_view text, std::string_view keep) {
  for (char c : text) {
    if (isAsciiAlnum(c) || keep.find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      out.push_back('%');
      appendHexByte(out, static_cast<unsigned char>(c));
    }
  }
}
