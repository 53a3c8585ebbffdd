// Texts of the reference site.
#include "site/site_text.h"

#include <cstddef>

#include "catalogue/ascii.h"
#include "catalogue/utf8_text.h"

namespace {

// Turns source text into HTML, JavaScript literals, ids and URLs. The HTML and JavaScript writers
// share forEachCharacter, which repairs invalid UTF-8 once and then hands each character to one of
// two callbacks, so a writer only decides what to escape. The id and URL writers work on the raw
// bytes without that repair, so two different invalid bytes keep different forms. The link builder
// encodes its file through percentEncodedPath.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool allAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

// The code point of the well-formed sequence at `at` of `text` and its length.
uint32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  // The lead byte alone gives the length, so this relies on repaired text: a stray continuation
  // byte would be taken for the lead of a pair.
  length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The shift keeps the lead's payload bits. For E2 82 AC the length is 3, the mask 0x0F and the
  // payload 2; the two following bytes make it 0x82 and then 0x20AC.
  uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return code;
}

// The second test catches the last two code points of every plane, such as 0xFFFE and 0x1FFFF,
// because the mask drops the plane and the lowest bit.
bool isNoncharacter(uint32_t code) { return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE; }

// Appends the control picture of a C0 control byte or DEL.
void appendControlPicture(std::string& out, unsigned char byte) {
  // Every code from 0x2400 to 0x2421 takes three UTF-8 bytes, so the encoding has one fixed shape:
  // ESC, 0x1B, gives 0x241B and the bytes E2 90 9B.
  uint32_t code = byte == 0x7F ? 0x2421 : 0x2400 + byte;
  out.push_back(static_cast<char>(0xE0 | (code >> 12)));
  out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

// Calls `ascii(byte)` for every ASCII byte and `wide(code, bytes)` for every
// other character of `text` after its repair.
template <typename Ascii, typename Wide>
void forEachCharacter(std::string_view text, Ascii ascii, Wide wide) {
  // Declared outside the branch because `text` views it until the loop ends. Text that is all
  // ASCII is read in place, without a copy.
  std::string repaired;
  if (!allAscii(text)) {
    repaired = repairedUtf8(text);
    text = repaired;
  }
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ascii(byte);
      ++i;
      continue;
    }
    std::size_t length = 0;
    uint32_t code = decodeAt(text, i, length);
    wide(code, text.substr(i, length));
    i += length;
  }
}

}  // namespace

void appendHtml(std::string& out, std::string_view text) {
  forEachCharacter(
      text,
      [&](unsigned char byte) {
        switch (byte) {
          case '&':
            out.append("&amp;");
            return;
          case '<':
            out.append("&lt;");
            return;
          case '>':
            out.append("&gt;");
            return;
          case '"':
            out.append("&quot;");
            return;
          case '\t':
            out.push_back('\t');
            return;
          default:
            // A line feed is among these and comes out as U+240A, so text appended here never
            // brings a raw line feed into the page.
            if (byte < 0x20 || byte == 0x7F) {
              appendControlPicture(out, byte);
            } else {
              out.push_back(static_cast<char>(byte));
            }
        }
      },
      [&](uint32_t code, std::string_view bytes) {
        if ((code >= 0x80 && code <= 0x9F) || isNoncharacter(code)) {
          out.append(kReplacement);
        } else {
          out.append(bytes);
        }
      });
}

void appendJsString(std::string& out, std::string_view text) {
  out.push_back('"');
  forEachCharacter(
      text,
      [&](unsigned char byte) {
        if (byte == '"' || byte == '\\') {
          out.push_back('\\');
          out.push_back(static_cast<char>(byte));
        } else if (byte < 0x20) {
          out.append("\\u00");
          appendHexByte(out, byte);
        } else {
          out.push_back(static_cast<char>(byte));
        }
      },
      [&](uint32_t code, std::string_view bytes) {
        if (code == 0x2028) {
          out.append("\\u2028");
        } else if (code == 0x2029) {
          out.append("\\u2029");
        } else {
          out.append(bytes);
        }
      });
  out.push_back('"');
}

std::string capitalised(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  }
  return out;
}

void appendIdForm(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A hyphen takes the other branch and becomes "-2D". Each hyphen in the result therefore
    // starts an escape, which keeps the form one to one.
    if (isAsciiAlnum(c) || c == '_') {
      out.push_back(c);
    } else {
      out.push_back('-');
      appendHexByte(out, byte);
    }
  }
}

std::string percentEncodedPath(std::string_view path) {
  std::string out;
  appendPercentEncoded(out, path, "-._~/");
  return out;
}

std::string sourceLinkUrl(std::string_view linkTemplate, std::string_view file, uint32_t line) {
  constexpr std::string_view kFile = "{file}";
  constexpr std::string_view kLine = "{line}";
  std::string url;
  for (std::size_t i = 0; i < linkTemplate.size();) {
    // compare cuts the piece to what is left of the template, so one that ends in "{fi" is merely
    // unequal. Inserted text is not scanned again.
    if (linkTemplate.compare(i, kFile.size(), kFile) == 0) {
      url.append(percentEncodedPath(file));
      i += kFile.size();
    } else if (linkTemplate.compare(i, kLine.size(), kLine) == 0) {
      url.append(std::to_string(line));
      i += kLine.size();
    } else {
      // An unknown field such as "{nothing}" is copied through one character at a time.
      url.push_back(linkTemplate[i++]);
    }
  }
  return url;
}
