// The candidate search: finds, among the short lines of a buffer, the next
// one that may hold a declaration, without visiting each line.
#pragma once

#include <cstddef>
#include <string_view>

// What one search found. Offsets count from the first byte searched.
struct CandidateLine {
  // Whether `line` is a line that the run's quick test accepts. When false,
  // every line before `resume` was passed over.
  bool found = false;
  // The line found, without its line feed and a carriage return before it.
  std::string_view line;
  // Where the next search or the next piece starts: just after the line
  // feed of the line found, else the first line the search did not decide.
  std::size_t resume = 0;
  // The number of line feeds before `resume`.
  std::size_t feeds = 0;
};

// Searches `bytes`, which begin at a line's start, for the first line that
// mayHoldCandidate accepts for a run that reads the newer forms or not.
// Only whole lines shorter than a reader's piece
// are decided; the search stops at the first line that may be a piece long
// or more, and at a line whose line feed is not among the bytes or is among
// the last bytes of the buffer. A NUL byte is an ordinary byte here. Nothing
// past the end of `bytes` is read.
CandidateLine findCandidateLine(std::string_view bytes, bool newerForms = false);

// The same search, with the bytes examined one at a time: the search where
// SSE2 is missing, and the twin the SSE2 search is tested against.
CandidateLine findCandidateLinePortable(std::string_view bytes, bool newerForms = false);

#if defined(__SSE2__)
// The same search with SSE2 masks of 64 bytes at a time: the one
// findCandidateLine runs where the target has SSE2.
CandidateLine findCandidateLineSse2(std::string_view bytes, bool newerForms = false);
#endif
