// Source file reader.
#include "scanner/source_reader.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/file_io.h"
#include "scanner/line_classifier.h"

namespace {

bool holdsNul(const char* begin, std::size_t length) {
  return length > 0 && std::memchr(begin, '\0', length) != nullptr;
}

constexpr std::size_t kChunk = 64;

// What the candidate search needs to know of 64 bytes, one bit per byte
// (bit i for byte i): where the line feeds and the blanks are, and which
// bytes may begin a declaration's line when no blank stands before them: a
// keyword's first letter ('C', 'I' or 'a') or a first-token delimiter
// ("(),;").
struct ChunkMasks {
  uint64_t feeds = 0;
  uint64_t blanks = 0;
  uint64_t leads = 0;
};

#if defined(__SSE2__)
// The masks of 16 of the bytes, placed at bit `shift`.
inline void addMasks(const char* bytes, int shift, ChunkMasks& masks) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  __m128i blanks = _mm_or_si128(is(' '), is('\t'));
  // '(' and ')' differ in their lowest bit only.
  __m128i parenthesis = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(1)), _mm_set1_epi8(')'));
  __m128i leads =
      _mm_or_si128(_mm_or_si128(_mm_or_si128(is('C'), is('I')), _mm_or_si128(is('a'), parenthesis)),
                   _mm_or_si128(is(','), is(';')));
  masks.feeds |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(is('\n')))) << shift;
  masks.blanks |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(blanks))) << shift;
  masks.leads |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(leads))) << shift;
}

ChunkMasks masksOf(const char* bytes) {
  ChunkMasks masks;
  addMasks(bytes, 0, masks);
  addMasks(bytes + 16, 16, masks);
  addMasks(bytes + 32, 32, masks);
  addMasks(bytes + 48, 48, masks);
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
    } else if (isBlank(c)) {
      masks.blanks |= bit;
    } else if (isKeywordInitial(c) || isFirstTokenDelimiter(c)) {
      masks.leads |= bit;
    }
  }
  return masks;
}
#endif

// Whether a line whose first byte that is not a blank is at `lead` needs
// the whole test. A keyword letter needs it only when the eight bytes from
// there begin a keyword or hold a blank (a keyword with blanks inside);
// with fewer than eight bytes left, it is not known.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline bool
needsWholeTest(const char* lead, const char* end) {
  if (!isKeywordInitial(*lead) || end - lead < 8) {
    return true;
  }
  uint64_t word;
  std::memcpy(&word, lead, 8);
  auto holdsByte = [word](uint64_t repeated) {
    uint64_t x = word ^ repeated;
    return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
  };
  return holdsByte(0x2020202020202020ull) || holdsByte(0x0909090909090909ull) || isKeywordHead(lead);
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
  fd_ = openForReading(name, &sizeAtOpen_);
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
  sizeAtOpen_ = 0;
  bytesRead_ = 0;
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
  std::size_t wanted = kBlockSize - end_;
  long count = readSome(fd_, buffer_.get() + end_, wanted);
  if (count <= 0) {
    exhausted_ = true;
    readFailed_ = count < 0;
    return false;
  }
  end_ += static_cast<std::size_t>(count);
  bytesRead_ += static_cast<unsigned long long>(count);
  // A read that stops short of what was asked for, once the file's size at
  // the opening has been read, has met the end of the file: the read that
  // would only say so is spared.
  if (static_cast<std::size_t>(count) < wanted && sizeAtOpen_ > 0 && bytesRead_ >= sizeAtOpen_) {
    exhausted_ = true;
  }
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
// byte that is not a blank is where a carry lands when one is added at the
// line's start to the run of blanks that follows it. A line whose first such
// byte is neither a keyword's first letter nor a first-token delimiter can
// hold no declaration, and the eight bytes from a keyword letter rule out
// most of the others at once; what remains is tested whole by
// mayHoldDeclaration once its line feed has come.
// Only lines shorter than a piece are decided here; a line may be that long
// only where 64-byte chunks without a line feed follow each other, for 255
// bytes without one cover three of them.
bool SourceReader::findCandidateLine(std::string_view& piece) {
  const char* const end = data_ + end_;
  const char* lineStart = data_ + start_;  // the first line not decided yet
  const char* chunk = lineStart;
  uint64_t carry = 1;    // the chunk's first byte starts a line
  bool pending = false;  // the line at lineStart needs the whole test
  int chunksWithoutFeed = 0;
  // Decides the line from `start` to the line feed at `feed`: true when it
  // is delivered; false with `slow` set when it is a piece's length or more.
  bool slow = false;
  auto decide = [&](const char* start, const char* feed) {
    std::size_t length = static_cast<std::size_t>(feed - start);
    if (length >= kPieceLength) {
      start_ = static_cast<std::size_t>(start - data_);
      slow = true;
      return false;
    }
    if (length > 0 && start[length - 1] == '\r') {
      --length;
    }
    std::string_view line(start, length);
    if (!mayHoldDeclaration(line)) {
      return false;
    }
    start_ = static_cast<std::size_t>(feed + 1 - data_);
    piece = line;
    return true;
  };
  while (static_cast<std::size_t>(end - chunk) >= kChunk) {
    ChunkMasks masks = masksOf(chunk);
    uint64_t starts = (masks.feeds << 1) | carry;
    uint64_t sum = masks.blanks + starts;
    carry = (masks.feeds >> 63) | (sum < masks.blanks ? 1 : 0);
    uint64_t leads = sum & ~masks.blanks & masks.leads;
    if (masks.feeds == 0) {
      if (++chunksWithoutFeed == 3) {
        break;
      }
      // The chunk is inside the line at lineStart, whose first byte may be
      // here.
      if (leads != 0 && needsWholeTest(chunk + lowestBit(leads), end)) {
        pending = true;
      }
      chunk += kChunk;
      continue;
    }
    chunksWithoutFeed = 0;
    if (pending) {
      pending = false;
      if (decide(lineStart, chunk + lowestBit(masks.feeds)) || slow) {
        return !slow;
      }
    }
    while (leads != 0) {
      int at = lowestBit(leads);
      leads &= leads - 1;
      if (!needsWholeTest(chunk + at, end)) {
        continue;  // a line that is long is caught all the same
      }
      uint64_t below = masks.feeds & ((uint64_t{1} << at) - 1);
      const char* start = below != 0 ? chunk + highestBit(below) + 1 : lineStart;
      uint64_t above = at == 63 ? 0 : masks.feeds & (~uint64_t{0} << (at + 1));
      if (above == 0) {
        pending = true;  // the line goes on past this chunk
        break;
      }
      if (decide(start, chunk + lowestBit(above)) || slow) {
        return !slow;
      }
    }
    lineStart = chunk + highestBit(masks.feeds) + 1;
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
