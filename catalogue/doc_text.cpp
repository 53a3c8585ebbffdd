// Reading a doc into its blocks, and its summary.
#include "catalogue/doc_text.h"

#include <cstddef>

#include "catalogue/ascii.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// True when a command may start at `at`: the character before it is not one
// that would make it part of a word ("user@host") or an escape ("\\n").
bool mayStartCommand(std::string_view doc, std::size_t at) {
  if (at == 0) {
    return true;
  }
  const char before = doc[at - 1];
  return !(isAsciiLetter(before) || isAsciiDigit(before) || before == '_' || before == '@' || before == '\\');
}

// The end of the run of letters that starts at `from`.
std::size_t lettersEnd(std::string_view doc, std::size_t from) {
  while (from < doc.size() && isAsciiLetter(doc[from])) {
    ++from;
  }
  return from;
}

const DocCommandRow* commandNamed(std::string_view word) {
  for (const DocCommandRow& row : kDocCommandRows) {
    if (row.word == word) {
      return &row;
    }
  }
  return nullptr;
}

// The command that starts at `at`, with `end` after its word; null when
// none does.
const DocCommandRow* commandAt(std::string_view doc, std::size_t at, std::size_t& end) {
  if ((doc[at] != '@' && doc[at] != '\\') || !mayStartCommand(doc, at)) {
    return nullptr;
  }
  end = lettersEnd(doc, at + 1);
  return end == at + 1 ? nullptr : commandNamed(doc.substr(at + 1, end - at - 1));
}

// The element whose tag starts at `at`, with `end` after its ">" and
// `closing` for an end tag; null when the "<" there starts no such tag.
const DocElementRow* tagAt(std::string_view doc, std::size_t at, std::size_t& end, bool& closing) {
  std::size_t i = at + 1;
  closing = i < doc.size() && doc[i] == '/';
  if (closing) {
    ++i;
  }
  const std::size_t nameEnd = lettersEnd(doc, i);
  const std::string_view name = doc.substr(i, nameEnd - i);
  const DocElementRow* element = nullptr;
  for (const DocElementRow& row : kDocElementRows) {
    if (equalFoldingAscii(row.name, name)) {
      element = &row;
    }
  }
  if (element == nullptr) {
    return nullptr;
  }
  i = nameEnd;
  while (i < doc.size() && doc[i] == ' ') {
    ++i;
  }
  if (!closing && element->model == DocElementModel::Break && i < doc.size() && doc[i] == '/') {
    ++i;
  }
  if (i >= doc.size() || doc[i] != '>') {
    return nullptr;
  }
  end = i + 1;
  return element;
}

// What ends the text of a block where it stands.
struct Boundary {
  enum class Kind { End, BlankLine, Command, Word };
  Kind kind = Kind::End;
  std::size_t at = 0;                      // where it starts
  std::size_t end = 0;                     // after it
  const DocCommandRow* command = nullptr;  // Command
};

bool onlyBlanksBefore(std::string_view doc, std::size_t at) {
  while (at > 0 && isBlank(doc[at - 1])) {
    --at;
  }
  return at == 0 || doc[at - 1] == '\n';
}

// The first boundary at or after `from`: a block command, an "@word" that is
// no command at a line's start, or a line feed before a blank line (a line
// of nothing but blanks and carriage returns, or the doc's end).
Boundary nextBoundary(std::string_view doc, std::size_t from) {
  Boundary boundary;
  for (std::size_t i = from; i < doc.size(); ++i) {
    const char c = doc[i];
    if (c == '\n') {
      std::size_t next = i + 1;
      while (next < doc.size() && (isBlank(doc[next]) || doc[next] == '\r')) {
        ++next;
      }
      if (next == doc.size() || doc[next] == '\n') {
        boundary.kind = Boundary::Kind::BlankLine;
        boundary.at = i;
        boundary.end = next;
        return boundary;
      }
      continue;
    }
    if (c != '@' && c != '\\') {
      continue;
    }
    std::size_t end = 0;
    const DocCommandRow* command = commandAt(doc, i, end);
    if (command != nullptr && !command->inline_) {
      boundary.kind = Boundary::Kind::Command;
      boundary.command = command;
      boundary.at = i;
      boundary.end = end;
      return boundary;
    }
    if (command == nullptr && c == '@' && lettersEnd(doc, i + 1) > i + 1 && onlyBlanksBefore(doc, i)) {
      boundary.kind = Boundary::Kind::Word;
      boundary.at = i;
      boundary.end = lettersEnd(doc, i + 1);
      return boundary;
    }
  }
  boundary.at = doc.size();
  boundary.end = doc.size();
  return boundary;
}

void appendText(std::vector<DocPiece>& pieces, char c) {
  if (pieces.empty() || pieces.back().kind != DocPiece::Kind::Text) {
    pieces.emplace_back();
  }
  pieces.back().text.push_back(c);
}

// Appends the text of doc[from, to), which holds no block command, as
// pieces: its inline commands with their words, its elements' tags and its
// text, the blanks around each line feed and a carriage return before one
// left out.
void appendInline(std::string_view doc, std::size_t from, std::size_t to, std::vector<DocPiece>& pieces) {
  std::size_t i = from;
  while (i < to) {
    const char c = doc[i];
    if (c == '\r' && i + 1 < to && doc[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (c == '\n') {
      if (!pieces.empty() && pieces.back().kind == DocPiece::Kind::Text) {
        std::string& text = pieces.back().text;
        while (!text.empty() && isBlank(text.back())) {
          text.pop_back();
        }
      }
      appendText(pieces, '\n');
      ++i;
      while (i < to && isBlank(doc[i])) {
        ++i;
      }
      continue;
    }
    std::size_t end = 0;
    if (c == '<') {
      bool closing = false;
      const DocElementRow* element = tagAt(doc.substr(0, to), i, end, closing);
      if (element != nullptr) {
        DocPiece piece;
        piece.kind = closing ? DocPiece::Kind::Close : DocPiece::Kind::Open;
        piece.element = element;
        pieces.push_back(std::move(piece));
        i = end;
        continue;
      }
    }
    if (c == '@' || c == '\\') {
      const DocCommandRow* command = commandAt(doc.substr(0, to), i, end);
      if (command != nullptr && command->inline_) {
        // The next word on the line: up to a blank, a line end or a tag,
        // without the punctuation that ends a sentence.
        std::size_t start = end;
        while (start < to && isBlank(doc[start])) {
          ++start;
        }
        std::size_t stop = start;
        std::size_t tagEnd = 0;
        bool closing = false;
        while (stop < to && !isBlank(doc[stop]) && doc[stop] != '\n' && doc[stop] != '\r' &&
               !(doc[stop] == '<' && tagAt(doc.substr(0, to), stop, tagEnd, closing) != nullptr)) {
          ++stop;
        }
        std::size_t wordEnd = stop;
        while (wordEnd > start &&
               std::string_view(".,;:!?").find(doc[wordEnd - 1]) != std::string_view::npos) {
          --wordEnd;
        }
        if (wordEnd > start) {
          DocPiece piece;
          piece.kind = DocPiece::Kind::Inline;
          piece.command = command;
          piece.text = std::string(doc.substr(start, wordEnd - start));
          pieces.push_back(std::move(piece));
          i = wordEnd;
        } else {
          i = end;
        }
        continue;
      }
    }
    appendText(pieces, c);
    ++i;
  }
}

bool isSpace(char c) { return isBlank(c) || c == '\n' || c == '\r'; }

// Drops the blanks and line feeds at the start and end of `pieces`' text.
void trimPieces(std::vector<DocPiece>& pieces) {
  while (!pieces.empty() && pieces.front().kind == DocPiece::Kind::Text) {
    std::string& text = pieces.front().text;
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) {
      ++first;
    }
    text.erase(0, first);
    if (!text.empty()) {
      break;
    }
    pieces.erase(pieces.begin());
  }
  while (!pieces.empty() && pieces.back().kind == DocPiece::Kind::Text) {
    std::string& text = pieces.back().text;
    while (!text.empty() && isSpace(text.back())) {
      text.pop_back();
    }
    if (!text.empty()) {
      break;
    }
    pieces.pop_back();
  }
}

bool onlySpace(const std::vector<DocPiece>& pieces) {
  for (const DocPiece& piece : pieces) {
    if (piece.kind != DocPiece::Kind::Text) {
      return false;
    }
    for (char c : piece.text) {
      if (!isSpace(c)) {
        return false;
      }
    }
  }
  return true;
}

// An example's text: doc[from, to) as written but for a carriage return
// before a line feed, without the blanks after its command, the blank
// lines before and after it and the blanks before its end command.
std::string exampleText(std::string_view doc, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (!(doc[i] == '\r' && i + 1 < to && doc[i + 1] == '\n')) {
      text.push_back(doc[i]);
    }
  }
  std::size_t first = 0;
  while (first < text.size() && isBlank(text[first])) {
    ++first;
  }
  for (;;) {
    std::size_t lineEnd = first;
    while (lineEnd < text.size() && (isBlank(text[lineEnd]) || text[lineEnd] == '\r')) {
      ++lineEnd;
    }
    if (lineEnd >= text.size() || text[lineEnd] != '\n') {
      break;
    }
    first = lineEnd + 1;
  }
  text.erase(0, first);
  for (;;) {
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) {
      text.pop_back();
    }
    if (text.empty() || text.back() != '\n') {
      break;
    }
    text.pop_back();
  }
  return text;
}

// Where the example that starts at `from` ends: its end command's start,
// with `after` past it; the doc's end when it has none.
std::size_t exampleEnd(std::string_view doc, std::size_t from, std::string_view endWord, std::size_t& after) {
  for (std::size_t i = from; i < doc.size(); ++i) {
    std::size_t end = 0;
    const DocCommandRow* command = commandAt(doc, i, end);
    if (command != nullptr && command->word == endWord) {
      after = end;
      return i;
    }
  }
  after = doc.size();
  return doc.size();
}

// Appends the plain text of `pieces` to `out`: words of inline commands,
// a blank for a line break, nothing of the other tags.
void appendPlain(std::string& out, const std::vector<DocPiece>& pieces) {
  for (const DocPiece& piece : pieces) {
    if (piece.kind == DocPiece::Kind::Text || piece.kind == DocPiece::Kind::Inline) {
      out.append(piece.text);
    } else if (piece.element->model == DocElementModel::Break) {
      out.push_back(' ');
    }
  }
}

std::string collapsedSpace(std::string_view text) {
  std::string out;
  bool pending = false;
  for (char c : text) {
    if (isSpace(c)) {
      pending = !out.empty();
      continue;
    }
    if (pending) {
      out.push_back(' ');
      pending = false;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<DocBlock> readDocBlocks(std::string_view doc) {
  std::vector<DocBlock> blocks;
  bool open = false;  // the last block takes the text that follows
  auto close = [&]() {
    if (open) {
      trimPieces(blocks.back().pieces);
      open = false;
    }
  };
  std::size_t pos = 0;
  while (pos < doc.size()) {
    const Boundary boundary = nextBoundary(doc, pos);
    std::vector<DocPiece> pieces;
    appendInline(doc, pos, boundary.at, pieces);
    if (!open && !onlySpace(pieces)) {
      blocks.emplace_back();
      open = true;
    }
    if (open) {
      std::vector<DocPiece>& into = blocks.back().pieces;
      for (DocPiece& piece : pieces) {
        if (piece.kind == DocPiece::Kind::Text && !into.empty() && into.back().kind == DocPiece::Kind::Text) {
          into.back().text.append(piece.text);
        } else {
          into.push_back(std::move(piece));
        }
      }
    }
    pos = boundary.end;
    if (boundary.kind == Boundary::Kind::End || boundary.kind == Boundary::Kind::BlankLine) {
      close();
      continue;
    }
    close();
    if (boundary.kind == Boundary::Kind::Word) {
      blocks.emplace_back();
      blocks.back().label = std::string(doc.substr(boundary.at + 1, boundary.end - boundary.at - 1));
      open = true;
    } else if (boundary.command->role == DocCommandRole::ExampleEnd) {
      // An end command without its example ends the block before it.
      continue;
    } else {
      blocks.emplace_back();
      DocBlock& block = blocks.back();
      block.command = boundary.command;
      open = true;
      while (pos < doc.size() && isBlank(doc[pos])) {
        ++pos;
      }
      if (block.command->role == DocCommandRole::Example) {
        std::size_t after = 0;
        const std::size_t end = exampleEnd(doc, pos, block.command->endWord, after);
        DocPiece piece;
        piece.text = exampleText(doc, pos, end);
        if (!piece.text.empty()) {
          block.pieces.push_back(std::move(piece));
        }
        open = false;
        pos = after;
      } else if (block.command->argument == DocArgument::Word) {
        std::size_t end = pos;
        while (end < doc.size() && !isSpace(doc[end])) {
          ++end;
        }
        block.argument = std::string(doc.substr(pos, end - pos));
        pos = end;
      } else if (block.command->argument == DocArgument::Line) {
        std::size_t end = doc.find('\n', pos);
        const Boundary next = nextBoundary(doc, pos);
        if (end == std::string_view::npos || next.at < end) {
          end = next.at;
        }
        appendInline(doc, pos, end, block.title);
        trimPieces(block.title);
        pos = end;
      }
    }
  }
  close();
  return blocks;
}

std::string summaryOf(std::string_view doc) {
  std::string text;
  bool briefFound = false;
  for (const DocBlock& block : readDocBlocks(doc)) {
    if (block.command != nullptr && block.command->role == DocCommandRole::Brief) {
      appendPlain(text, block.pieces);
      briefFound = true;
      break;
    }
  }
  if (!briefFound) {
    std::size_t end = doc.find('\n');
    if (end == std::string_view::npos) {
      end = doc.size();
    }
    for (std::size_t i = 0; i < end; ++i) {
      std::size_t after = 0;
      const DocCommandRow* command = commandAt(doc, i, after);
      if (command != nullptr && !command->inline_) {
        end = i;
      }
    }
    std::vector<DocPiece> pieces;
    appendInline(doc, 0, end, pieces);
    appendPlain(text, pieces);
  }
  return collapsedSpace(text);
}
