// The pieces a source line is handed to the scanner in.
#pragma once

#include <cstddef>

// A line is handed over in pieces of at most this many characters (a
// longer line as several).
constexpr std::size_t kSourcePieceLength = 255;
