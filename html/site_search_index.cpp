// The search index scripts, written in pieces as the pages are made.
#include "html/site_search_index.h"

#include "html/site_layout.h"
#include "html/site_text.h"

namespace {

// A piece's buffer is handed to its file in runs of about this size; with
// every piece open at once this keeps the index's memory small.
constexpr std::size_t kPieceChunk = 1 << 14;

// Splits the key's code into two hexadecimal digits, folded to lower case: "a" is 0x61 and gives
// "61", "_" is 0x5F and gives "5f". An index past the keys gives "other". The result is used both
// in the file name and in the script's call, so the two agree.
std::string pieceName(std::size_t piece) {
  if (piece >= kSearchPieceKeys.size()) {
    return "other";
  }
  const auto code = static_cast<unsigned char>(kSearchPieceKeys[piece]);
  return std::string{foldAscii(kHexDigits[code >> 4]), foldAscii(kHexDigits[code & 0x0F])};
}

// Appends `json` for a JavaScript string in single quotes: "\\" and "'"
// escaped. The index's JSON holds no line break of its own.
void appendSingleQuoted(std::string& out, std::string_view json) {
  // The first byte not yet copied. For a'b the run "a" is copied, then the backslash and the
  // quote, `start` becomes 2, and the append after the loop adds "b".
  std::size_t start = 0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '\\' || json[i] == '\'') {
      out.append(json.substr(start, i - start));
      out.push_back('\\');
      out.push_back(json[i]);
      start = i + 1;
    }
  }
  out.append(json.substr(start));
}

}  // namespace

// The 38 keys have the indexes 0 to 37, so the size of the key text is also the index of the last,
// shared piece. Empty texts and first characters that are no key end there.
std::size_t searchPieceOf(std::string_view text) {
  if (text.empty()) {
    return kSearchPieceKeys.size();
  }
  const std::size_t at = kSearchPieceKeys.find(foldAscii(text[0]));
  return at == std::string_view::npos ? kSearchPieceKeys.size() : at;
}

std::string searchPieceFileName(std::size_t piece) { return "search-index-" + pieceName(piece) + ".js"; }

void SearchIndex::open(const Opener& opener) {
  // Tells only that open was called; whether each file could be opened is kept beside that file.
  opened_ = true;
  tablesOpened_ = opener(tables_, "search-index.js");
  pieces_ = std::vector<Piece>(kSearchPieceCount);
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Piece& piece = pieces_[i];
    piece.opened = opener(piece.out, searchPieceFileName(i));
    piece.buffer = "twSearchPiece(\"" + pieceName(i) + "\",'[";
  }
}

uint32_t SearchIndex::addPage(const std::string& fileName) {
  pages_.push_back(fileName);
  return static_cast<uint32_t>(pages_.size() - 1);
}

void SearchIndex::append(Piece& piece, std::string_view record, bool guest) {
  if (!piece.opened) {
    return;
  }
  // Writes a backslash and an "n", not a line break, which would end the script's quoted string.
  // It is added outside appendSingleQuoted, which would double the backslash.
  piece.buffer.append(piece.records++ > 0 ? ",\\n" : "\\n");
  appendSingleQuoted(piece.buffer, record);
  // The record arrives without its closing bracket, so that the guest mark can still be added
  // here.
  piece.buffer.append(guest ? ",1]" : "]");
  if (piece.buffer.size() >= kPieceChunk) {
    piece.out.write(piece.buffer);
    piece.out.flush();
    piece.buffer.clear();
  }
}

void SearchIndex::add(std::string_view name, std::string_view qualified, std::size_t kind, uint32_t page,
                      std::string_view id, const SourceLocation& source, std::size_t fileCount,
                      std::string_view summary, std::string_view mark) {
  if (!opened_) {
    return;
  }
  record_.assign("[");
  appendJsString(record_, name);
  record_.push_back(',');
  if (qualified.empty()) {
    record_.push_back('0');
  } else {
    appendJsString(record_, qualified);
  }
  record_.push_back(',');
  record_.append(std::to_string(kind));
  record_.push_back(',');
  record_.append(std::to_string(page));
  record_.push_back(',');
  appendJsString(record_, id);
  record_.push_back(',');
  record_.append(source.file < fileCount ? std::to_string(source.file) : "-1");
  record_.push_back(',');
  record_.append(std::to_string(source.line));
  const std::size_t own = searchPieceOf(name);
  const std::size_t other = qualified.empty() ? own : searchPieceOf(qualified);
  // The guest copy goes out before the summary is added to the shared record_. "speed" of "Widget"
  // is written to the piece of "w" with a last 1, then to the piece of "s"; for "Sprite::speed"
  // both begin alike and one copy is enough.
  if (other != own) {
    append(pieces_[other], record_, true);
  }
  // A mark without a summary still writes an empty summary, because the mark is found by its
  // place.
  if (!summary.empty() || !mark.empty()) {
    record_.append(",0,");
    appendJsString(record_, summary);
  }
  if (!mark.empty()) {
    record_.push_back(',');
    appendJsString(record_, mark);
  }
  append(pieces_[own], record_, false);
}

bool SearchIndex::finish(const Catalogue& catalogue) {
  if (!opened_) {
    return false;
  }
  bool ok = tablesOpened_;
  for (Piece& piece : pieces_) {
    // One missing piece fails the result, but the others are still ended and closed.
    if (!piece.opened) {
      ok = false;
      continue;
    }
    piece.buffer.append(piece.records > 0 ? "\\n]');\n" : "]');\n");
    piece.out.write(piece.buffer);
    piece.buffer = std::string();
    piece.out.close();
  }
  if (!tablesOpened_) {
    return false;
  }
  std::string buffer = "twSearchIndex('{\"p\":[";
  std::string json;
  auto add = [&](const std::string& text, bool first) {
    buffer.append(first ? "\\n" : ",\\n");
    json.clear();
    // Escaped twice, for JSON and then for the script's string: a double quote becomes \" and then
    // \\".
    appendJsString(json, text);
    appendSingleQuoted(buffer, json);
    if (buffer.size() >= kPieceChunk * 4) {
      tables_.write(buffer);
      tables_.flush();
      buffer.clear();
    }
  };
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    add(pages_[i], i == 0);
  }
  buffer.append("\\n],\\n\"f\":[");
  for (std::size_t i = 0; i < catalogue.sourceFiles.size(); ++i) {
    add(catalogue.sourceFiles[i], i == 0);
  }
  buffer.append("\\n]}');\n");
  tables_.write(buffer);
  tables_.close();
  return ok;
}
