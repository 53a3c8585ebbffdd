// The plain reading of a source text into the pieces the scanner examines,
// for tests and fuzzing harnesses to hold the reader against.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The pieces the text-mode line rules give: lines end at line feeds, a
// carriage return directly before one is dropped, the rest after the last
// line feed is a line too, each line is cut into pieces of 255 with the rest
// (possibly empty) as its last piece, and a NUL ends a piece's text.
inline std::vector<std::string> piecesByTheLineRules(const std::string& bytes) {
  constexpr std::size_t kPiece = 255;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t feed = bytes.find('\n', start);
    std::size_t end = feed == std::string::npos ? bytes.size() : feed;
    if (feed != std::string::npos && end > start && bytes[end - 1] == '\r') {
      --end;
    }
    std::string line = bytes.substr(start, end - start);
    std::size_t at = 0;
    for (; line.size() - at >= kPiece; at += kPiece) {
      pieces.push_back(line.substr(at, kPiece));
    }
    pieces.push_back(line.substr(at));
    if (feed == std::string::npos) {
      break;
    }
    start = feed + 1;
  }
  for (std::string& piece : pieces) {
    piece = piece.substr(0, piece.find('\0'));
  }
  return pieces;
}
