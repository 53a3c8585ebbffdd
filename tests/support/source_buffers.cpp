// Source buffers for the tests of the candidate search and the reader.
#include "tests/support/source_buffers.h"

#include <vector>

#include "scanner/declaration_forms.h"
#include "scanner/line_classifier.h"
#include "scanner/source_reader.h"

namespace {

using Visit = std::function<void(const std::string& what, std::string_view bytes)>;

// `unit` repeated until the text is at least `size` bytes long.
std::string repeated(const std::string& unit, std::size_t size) {
  // The last unit is added whole, so the text may be longer than `size`. `unit` must not be empty,
  // or the loop would not end.
  std::string text;
  while (text.size() < size) {
    text += unit;
  }
  return text;
}

// Short lines that declare nothing, cut to `size` bytes of which the last
// is a line feed (none at all for 0): what stands before a line at offset
// `size`. Some begin like a keyword, so that the search must look further.
std::string linesBefore(std::size_t size) {
  // Needed because size - 1 would wrap around for 0.
  if (size == 0) {
    return std::string();
  }
  // The cut may fall inside a line, so the last line can be a part of one, such as "Conso".
  std::string text = repeated("Console::x();\n  int y;\r\n\tz(a);\nConsoleX\n", size).substr(0, size - 1);
  return text + "\n";
}

// The greatest buffer length and line offset tried. It lies above 255, so the texts without a line
// feed also give lines of more than one piece.
constexpr std::size_t kLongest = 300;

// What stands at the start of a keyword's line before the keyword: blanks
// and delimiters, which may precede a declaration's first token, and bytes
// that keep the line from declaring anything.
const std::vector<std::string> kLeadIns = {
    "",
    " ",
    "\t \t",
    "(",
    ")",
    ",",
    ";",
    "( ",
    " (",
    "((",
    "\r",
    "x",
    "C",
    " x",
    std::string(1, '\0'),
    std::string(" \0", 2),
};

// Visits every beginning of each text, from 0 to 300 bytes, so the buffer ends once at each place,
// be it within a keyword or between a carriage return and its line feed. The text with NUL bytes
// is built with an explicit length, as it would otherwise stop at the first NUL.
void everyLength(const Visit& visit) {
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"declarations",
       "ConsoleFunction(a, void, 1, 1, \"u\");\n  addField(\"n\", TypeS32, Offset(x, T));\r\n\tint y = 2;\n"
       "(Con::addVariable(\"$v\", T, &v);\nIMPLEMENT_CONOBJECT(Foo);\n   Con::addCommand(\"c\", f);\n"},
      {"blanks and delimiters",
       " \t (\t;ConsoleMethod(a)\n\t\t\n,\t addField\n)(\n  ;  \n\t\tCon :: addCommand\n"},
      {"carriage returns", "\rConsoleFunction(x)\r\n\r\r\naddField(a)\r\rx\r\n \r\nConsoleMethod\r"},
      {"NUL bytes", std::string("ConsoleFunction(\0x)\n\0addField(a)\n  \0\naddFi\0eld\n", 46)},
      {"no line feed", "ConsoleMethod(a, b) x  \t"},
      {"blanks only", " \t  \t\t "},
      {"near misses", "IMPLEMEN\nIMPLEMENT_CO\nCon::add\nConsole\naddFiel\nConsoleF\n"},
      {"directives and groups",
       "#define o(f) Offset(f, C)\n  # undef o\n#include <x>\n\t#d\n  endGroup();\naddGroup(\"g\")\n#if "
       "u\n#define\n"},
  };
  for (const auto& [name, unit] : texts) {
    std::string text = repeated(unit, kLongest);
    for (std::size_t length = 0; length <= kLongest; ++length) {
      visit(std::string(name) + ", length " + std::to_string(length),
            std::string_view(text).substr(0, length));
    }
  }
}

// Spells out NUL and carriage return, which would be lost or garble a failure message. `offset` is
// where the lead-in begins, not the keyword.
std::string describe(const DeclarationForm& form, const std::string& leadIn, std::size_t offset) {
  std::string shown;
  for (char c : leadIn) {
    shown += c == '\0' ? std::string("\\0") : c == '\r' ? std::string("\\r") : std::string(1, c);
  }
  return std::string(form.keyword) + " after \"" + shown + "\" at offset " + std::to_string(offset);
}

// With 16 lead-ins, 301 offsets and 6 endings this makes 28,896 buffers for each form, and one
// more lead-in adds 1,806. The empty ending puts the keyword at the very end of the buffer.
void everyKeywordAtEveryOffset(const Visit& visit) {
  const std::string after = linesBefore(130);
  // A blank after the keyword makes a line of a word form's (class, typedef).
  const std::vector<std::string> endings = {
      "(Owner, Name)\n" + after, "\r\n" + after,       "", " Owner : Base {\n" + after,
      " Base Parent;\n" + after, " Forward;\n" + after};
  for (const DeclarationForm& form : kDeclarationForms) {
    for (const std::string& leadIn : kLeadIns) {
      for (std::size_t offset = 0; offset <= kLongest; ++offset) {
        std::string line = linesBefore(offset) + leadIn + std::string(form.keyword);
        for (std::size_t e = 0; e < endings.size(); ++e) {
          visit(describe(form, leadIn, offset) + ", ending " + std::to_string(e), line + endings[e]);
        }
      }
    }
  }
}

// The last line holds just the first `cut` bytes of the keyword, from one byte to all but one,
// with nothing after them.
void everyKeywordCutByTheEnd(const Visit& visit) {
  const std::vector<std::string> leadIns = {"", "  ", "(", "\r"};
  for (const DeclarationForm& form : kDeclarationForms) {
    for (const std::string& leadIn : leadIns) {
      for (std::size_t offset = 0; offset <= 130; ++offset) {
        std::string bytes = linesBefore(offset) + leadIn;
        for (std::size_t cut = 1; cut < form.keyword.size(); ++cut) {
          visit(describe(form, leadIn, offset) + ", cut to " + std::to_string(cut),
                bytes + std::string(form.keyword.substr(0, cut)));
        }
      }
    }
  }
}

void linesAroundThePieceLength(const Visit& visit) {
  const std::string after = linesBefore(200);
  for (const DeclarationForm& form : kDeclarationForms) {
    const std::string declaration = std::string(form.keyword) + "(Owner, Name)";
    // The range lies on both sides of 255, where a line is cut: 254 bytes make one piece, 255 a
    // full piece and an empty one. Every declaration must fit into 190 bytes, or the padding
    // length below would wrap around.
    for (std::size_t length = 190; length <= 270; ++length) {
      for (const char* terminator : {"\n", "\r\n"}) {
        for (std::size_t offset : {0, 1, 63, 64, 100}) {
          // The second character tells the terminators apart: in "\n" it is the closing NUL, in
          // "\r\n" the line feed.
          std::string what = std::string(form.keyword) + ", line of " + std::to_string(length) + " at " +
                             std::to_string(offset) + (terminator[1] == '\0' ? "" : ", CRLF");
          std::string first = declaration + std::string(length - declaration.size(), ' ');
          visit(what + ", keyword first", linesBefore(offset) + first + terminator + after);
          if (length >= 255 + declaration.size()) {
            std::string second = std::string(255, 'x') + declaration;
            second += std::string(length - second.size(), 'y');
            visit(what + ", keyword in the second piece", linesBefore(offset) + second + terminator + after);
          }
        }
      }
    }
  }
  for (const char* empty : {"\n", "\r\n", "\r"}) {
    std::string run;
    // `run` grows after the visit, so it holds exactly `count` terminators. Those made of "\r"
    // alone end no line, and all stand before addField on one line.
    for (std::size_t count = 0; count <= 200; ++count, run += empty) {
      visit("runs of empty lines, " + std::to_string(count), run + "  addField(a)\n" + after);
    }
  }
}

void randomText(const Visit& visit) {
  // The fixed seed gives the same texts on each run of a build, so a failing round can be met
  // again. The rounds share one generator, so a round depends on all those before it.
  std::mt19937 random(20270101);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = randomSourceText(random, random() % 1500);
    visit("random text, round " + std::to_string(round), bytes);
  }
}

}  // namespace

// Of eight draws, on average one adds a word, one a run of up to 299 blanks or x's, which can fill
// more than a piece, and five a single byte. The last addition is not cut, so the text may exceed
// `size`.
std::string randomSourceText(std::mt19937& random, std::size_t size) {
  // A byte listed twice is drawn twice as often.
  static const char kBytes[] = "\n\n\r  \t(),;CIaxx\"";
  static const char* const kWords[] = {"ConsoleFunction(", "addField(",         "IMPLEMENT_CONOBJECT(",
                                       "Con::add",         "Con ::addVariable", "ConsoleMethod",
                                       "Con::errorf(",     "addFiel",           "#define ",
                                       "# undef",          "endGroup(",         "DefineEngineMethod(",
                                       "class ",           "struct\t",          "typedef ",
                                       "classy "};
  std::string bytes;
  while (bytes.size() < size) {
    switch (random() % 8) {
      case 0:
        bytes += kWords[random() % (sizeof kWords / sizeof kWords[0])];
        break;
      case 1:
        bytes += std::string(random() % 300, random() % 2 ? ' ' : 'x');
        break;
      case 2:
        // A NUL comes up about once in 320 draws; otherwise this case adds nothing and the loop
        // draws again.
        if (random() % 40 == 0) {
          bytes.push_back('\0');
        }
        break;
      default:
        bytes.push_back(kBytes[random() % (sizeof kBytes - 1)]);
    }
  }
  return bytes;
}

// Lets a failed comparison of pieces print them readably, as in 3: "abc".
std::ostream& operator<<(std::ostream& out, const NumberedPiece& piece) {
  return out << piece.line << ": \"" << piece.text << "\"";
}

std::vector<NumberedPiece> piecesByTheLineRules(std::string_view bytes) {
  std::vector<NumberedPiece> pieces;
  std::size_t start = 0;
  for (std::size_t number = 1;; ++number) {
    std::size_t feed = bytes.find('\n', start);
    std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
    // end > start keeps the look at the byte before from going below 0 when the buffer begins with
    // a line feed.
    if (feed != std::string_view::npos && end > start && bytes[end - 1] == '\r') {
      --end;
    }
    std::string_view line = bytes.substr(start, end - start);
    std::size_t at = 0;
    for (; line.size() - at >= 255; at += 255) {
      pieces.push_back({std::string(line.substr(at, 255)), number});
    }
    pieces.push_back({std::string(line.substr(at)), number});
    if (feed == std::string_view::npos) {
      break;
    }
    start = feed + 1;
  }
  for (NumberedPiece& piece : pieces) {
    // Done after the cutting, so a NUL shortens its piece without moving the later ones: a line of
    // 300 bytes with a NUL at 10 gives pieces of 10 and 45.
    piece.text = piece.text.substr(0, piece.text.find('\0'));
  }
  return pieces;
}

// `next` chooses the reading method, so different ones can be run through the same loop and
// compared. The line number is asked for right after each piece, before the reader moves on.
std::vector<NumberedPiece> numberedPiecesOf(SourceReader& reader,
                                            bool (SourceReader::*next)(std::string_view&)) {
  std::vector<NumberedPiece> pieces;
  std::string_view piece;
  while ((reader.*next)(piece)) {
    pieces.push_back({std::string(piece), reader.lineNumber()});
  }
  return pieces;
}

// Judges each piece by its text alone and keeps order and line numbers.
std::vector<NumberedPiece> candidatesAmong(const std::vector<NumberedPiece>& pieces, bool newerForms) {
  std::vector<NumberedPiece> kept;
  for (const NumberedPiece& piece : pieces) {
    if (mayHoldCandidate(piece.text, newerForms)) {
      kept.push_back(piece);
    }
  }
  return kept;
}

// Calls `visit` once for each buffer. Both arguments may refer to temporaries that end with the
// call, so a visitor must copy what it wants to keep.
void forEachSearchBuffer(const Visit& visit) {
  everyLength(visit);
  everyKeywordAtEveryOffset(visit);
  everyKeywordCutByTheEnd(visit);
  linesAroundThePieceLength(visit);
  randomText(visit);
}
