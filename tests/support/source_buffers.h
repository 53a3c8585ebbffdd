// Source buffers that put the candidate search and the reader's line rules
// to the test (every length up to a little over a piece, every keyword at
// every offset, lines around the piece length, random text), and the pieces
// the line rules give.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class SourceReader;

// Calls `visit` with a short description and the bytes of each buffer:
// - every length from 0 to 300 of texts heavy in declarations, blanks,
//   delimiters, carriage returns, NUL bytes, or without a line feed;
// - every keyword of the declaration forms, after each of a table of
//   lead-ins (blanks, delimiters, a carriage return, a NUL, a letter), at
//   every offset from 0 to 300, its line ending in each of a table of ways;
// - each keyword cut by the buffer's end after every one of its lengths;
// - lines from 190 to 270 characters, plain and with CRLF, with a keyword at
//   their start or at the start of their second piece, and runs of empty
//   lines;
// - random text of up to 1,500 bytes, heavy in the bytes the search tells
//   apart.
void forEachSearchBuffer(const std::function<void(const std::string& what, std::string_view bytes)>& visit);

// Random text of at least `size` bytes, heavy in the bytes the search tells
// apart, in lines of every length around the piece length and the 64-byte
// chunks, with a NUL byte now and then.
std::string randomSourceText(std::mt19937& random, std::size_t size);

// A piece's text and the number of its line.
struct NumberedPiece {
  std::string text;
  std::size_t line;
  bool operator==(const NumberedPiece& other) const { return text == other.text && line == other.line; }
};
std::ostream& operator<<(std::ostream& out, const NumberedPiece& piece);

// The pieces the text-mode line rules give: lines end at line feeds, a
// carriage return directly before one is dropped, the rest after the last
// line feed is a line too, each line is cut into pieces of 255 with the rest
// (possibly empty) as its last piece, and a NUL ends a piece's text. Line n
// is the one after n - 1 line feeds.
std::vector<NumberedPiece> piecesByTheLineRules(std::string_view bytes);

// What `next` (nextPiece or nextCandidate) delivers until it has no more,
// each piece with the line number the reader gives it.
std::vector<NumberedPiece> numberedPiecesOf(SourceReader& reader,
                                            bool (SourceReader::*next)(std::string_view&));

// The pieces that the quick test of a run that reads the newer forms or not
// accepts: those nextCandidate must give.
std::vector<NumberedPiece> candidatesAmong(const std::vector<NumberedPiece>& pieces, bool newerForms = false);
