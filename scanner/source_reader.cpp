// Source file reader.
#include "scanner/source_reader.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "driver/file_io.h"
#include "scanner/line_classifier.h"

namespace {

bool holdsNul(const char* begin, std::size_t length) {
  return length > 0 && std::memchr(begin, '\0', length) != nullptr;
}

constexpr std::size_t kChunk = 64;

// What the candidate search needs to know of 64 bytes, one bit per byte
// (bit i for byte i): where the line feeds are, which bytes are passed over
// before a line's first token (blanks and "(),;"), and which are the first
// letter of a keyword ('C', 'I' or 'a').
struct ChunkMasks {
  uint64_t feeds = 0;
  uint64_t leading = 0;
  uint64_t initials = 0;
};

#if defined(__SSE2__)
ChunkMasks masksOf(const char* bytes) {
  ChunkMasks masks;
  for (int i = 0; i < 4; ++i) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // '(' and ')' differ in their lowest bit only.
    __m128i parenthesis = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(1)), _mm_set1_epi8(')'));
    __m128i leading = _mm_or_si128(_mm_or_si128(is(' '), is('\t')),
                                   _mm_or_si128(parenthesis, _mm_or_si128(is(','), is(';'))));
    __m128i initials = _mm_or_si128(_mm_or_si128(is('C'), is('I')), is('a'));
    int shift = 16 * i;
    masks.feeds |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(is('\n')))) << shift;
    masks.leading |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(leading))) << shift;
    masks.initials |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(initials))) << shift;
  }
  return masks;
}
#else
ChunkMasks masksOf(const char* bytes) {
  ChunkMasks masks;
  for (std::size_t i = 0; i < kChunk; ++i) {
    char c = bytes[i];
    uint64_t bit = uint64_t{1} << i;
    if (c == '\n') {
      masks.feeds |= bit;
    } else if (c == ' ' || c == '\t' || c == '(' || c == ')' || c == ',' || c == ';') {
      masks.leading |= bit;
    } else if (c == 'C' || c == 'I' || c == 'a') {
      masks.initials |= bit;
    }
  }
  return masks;
}
#endif

bool hasBlank(const char* eight) {
  for (int i = 0; i < 8; ++i) {
    if (eight[i] == ' ' || eight[i] == '\t') {
      return true;
    }
  }
  return false;
}

int lowestBit(uint64_t bits) {
#if defined(__GNUC__)
  return __builtin_ctzll(bits);
#else
  int i = 0;
  while ((bits & 1) == 0) {
    bits >>= 1;
    ++i;
  }
  return i;
#endif
}

int highestBit(uint64_t bits) {
#if defined(__GNUC__)
  return 63 - __builtin_clzll(bits);
#else
  int i = 63;
  while ((bits >> i) == 0) {
    --i;
  }
  return i;
#endif
}

}  // namespace

std::string_view SourceReader::textOf(const char* begin, std::size_t length) const {
  if (length == 0) {
    return std::string_view();
  }
  // Most buffers hold no NUL byte at all, which one search per block tells.
  if (holdsNul_) {
    const void* nul = std::memchr(begin, '\0', length);
    if (nul != nullptr) {
      length = static_cast<std::size_t>(static_cast<const char*>(nul) - begin);
    }
  }
  return std::string_view(begin, length);
}

SourceReader::SourceReader() : buffer_(new char[kBlockSize]) {}

SourceReader::~SourceReader() { close(); }

bool SourceReader::open(const char* name) {
  close();
  fd_ = openForReading(name);
  if (fd_ < 0) {
    return false;
  }
  open_ = true;
  data_ = buffer_.get();
  // A file that cannot be read at all counts as one that cannot be opened;
  // a read error later only ends its pieces.
  refill();
  if (readFailed_) {
    close();
    return false;
  }
  return true;
}

void SourceReader::openMemory(std::string_view bytes) {
  close();
  open_ = true;
  exhausted_ = true;
  data_ = bytes.data();
  end_ = bytes.size();
  holdsNul_ = holdsNul(data_, end_);
}

void SourceReader::close() {
  if (fd_ >= 0) {
    closeFile(fd_);
  }
  fd_ = -1;
  open_ = false;
  exhausted_ = false;
  finished_ = false;
  readFailed_ = false;
  holdsNul_ = false;
  atLineStart_ = true;
  data_ = nullptr;
  start_ = 0;
  end_ = 0;
}

bool SourceReader::refill() {
  if (fd_ < 0) {
    exhausted_ = true;
    return false;
  }
  if (start_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  long count = readSome(fd_, buffer_.get() + end_, kBlockSize - end_);
  if (count <= 0) {
    exhausted_ = true;
    readFailed_ = count < 0;
    return false;
  }
  end_ += static_cast<std::size_t>(count);
  holdsNul_ = holdsNul(buffer_.get(), end_);
  return true;
}

bool SourceReader::nextPiece(std::string_view& piece) {
  if (!open_ || finished_) {
    return false;
  }
  for (;;) {
    const char* begin = data_ + start_;
    std::size_t available = end_ - start_;
    // Whether a piece ends at a line feed shows within its 255 characters and
    // the byte after them; looking further would rescan a long line for
    // every piece cut from it.
    std::size_t window = available < kPieceLength + 1 ? available : kPieceLength + 1;
    const char* feed = window == 0 ? nullptr : static_cast<const char*>(std::memchr(begin, '\n', window));
    if (feed != nullptr) {
      std::size_t length = static_cast<std::size_t>(feed - begin);
      if (length > 0 && begin[length - 1] == '\r') {
        --length;
      }
      if (length >= kPieceLength) {
        // A full piece; the line feed is left for a later piece.
        start_ += kPieceLength;
        piece = textOf(begin, kPieceLength);
      } else {
        start_ = static_cast<std::size_t>(feed - data_) + 1;
        piece = textOf(begin, length);
      }
      return true;
    }
    if (exhausted_) {
      if (available >= kPieceLength) {
        start_ += kPieceLength;
        piece = textOf(begin, kPieceLength);
      } else {
        start_ = end_;
        finished_ = true;
        piece = textOf(begin, available);
      }
      return true;
    }
    // Without a line feed in sight, a full piece can be cut only when a byte
    // follows it, for a carriage return at its end may precede a line feed.
    if (available > kPieceLength) {
      start_ += kPieceLength;
      piece = textOf(begin, kPieceLength);
      return true;
    }
    refill();
  }
}

// Lines are told apart without visiting each: within 64 bytes, a line's first
// byte that is not passed over before the first token is where a carry lands
// when one is added at the line's start to the run of passed-over bytes that
// follows it. Those landings that are keyword initials mark the lines
// mayHoldDeclaration may accept (it also accepts no other, though it may
// refuse some of these: it passes over "(),;" before blanks, not mixed), and
// the eight bytes from there rule out most of them at once.
// Only lines shorter than a piece are decided here; a line may be that long
// only where 64-byte chunks without a line feed follow each other, for 255
// bytes without one cover three of them.
bool SourceReader::findCandidateLine(std::string_view& piece) {
  const char* const end = data_ + end_;
  const char* lineStart = data_ + start_;
  const char* chunk = lineStart;
  uint64_t carry = 1;  // the chunk's first byte starts a line
  int chunksWithoutFeed = 0;
  while (static_cast<std::size_t>(end - chunk) >= kChunk) {
    ChunkMasks masks = masksOf(chunk);
    uint64_t starts = (masks.feeds << 1) | carry;
    uint64_t sum = masks.leading + starts;
    carry = (masks.feeds >> 63) | (sum < masks.leading ? 1 : 0);
    uint64_t candidates = sum & ~masks.leading & masks.initials;
    while (candidates != 0) {
      int at = lowestBit(candidates);
      candidates &= candidates - 1;
      uint64_t below = masks.feeds & ((uint64_t{1} << at) - 1);
      if (below != 0) {
        lineStart = chunk + highestBit(below) + 1;
      }
      // Most such lines are told apart by the eight bytes from their first
      // letter: without a blank among them, they must begin a keyword.
      const char* letter = chunk + at;
      if (end - letter >= 8 && !hasBlank(letter) && !isKeywordHead(letter)) {
        continue;  // a line that is long is caught below all the same
      }
      uint64_t above = at == 63 ? 0 : masks.feeds & (~uint64_t{0} << (at + 1));
      const char* feed = nullptr;
      if (above != 0) {
        feed = chunk + lowestBit(above);
      } else {
        // A line ending within a piece ends before lineStart + 255.
        const char* searchFrom = chunk + kChunk;
        const char* searchTo =
            static_cast<std::size_t>(end - lineStart) > kPieceLength ? lineStart + kPieceLength : end;
        if (searchFrom < searchTo) {
          feed = static_cast<const char*>(
              std::memchr(searchFrom, '\n', static_cast<std::size_t>(searchTo - searchFrom)));
        }
      }
      if (feed == nullptr || static_cast<std::size_t>(feed - lineStart) >= kPieceLength) {
        start_ = static_cast<std::size_t>(lineStart - data_);
        return false;
      }
      std::size_t length = static_cast<std::size_t>(feed - lineStart);
      if (length > 0 && lineStart[length - 1] == '\r') {
        --length;
      }
      std::string_view line(lineStart, length);
      if (mayHoldDeclaration(line)) {
        start_ = static_cast<std::size_t>(feed + 1 - data_);
        piece = line;
        return true;
      }
    }
    if (masks.feeds != 0) {
      lineStart = chunk + highestBit(masks.feeds) + 1;
      chunksWithoutFeed = 0;
    } else if (++chunksWithoutFeed == 3) {
      break;
    }
    chunk += kChunk;
  }
  start_ = static_cast<std::size_t>(lineStart - data_);
  return false;
}

bool SourceReader::nextCandidate(std::string_view& piece) {
  for (;;) {
    if (!open_ || finished_) {
      return false;
    }
    if (atLineStart_ && !holdsNul_) {
      if (findCandidateLine(piece)) {
        return true;
      }
      atLineStart_ = false;
    }
    // One piece the search left, the way nextPiece cuts it; the search may
    // go on once a piece has taken its line feed.
    if (!nextPiece(piece)) {
      return false;
    }
    atLineStart_ = start_ > 0 && data_[start_ - 1] == '\n';
    if (mayHoldDeclaration(piece)) {
      return true;
    }
  }
}
