// The candidate search, 64 bytes at a time.
#include "scanner/candidate_search.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "scanner/bit_count.h"
#include "scanner/line_classifier.h"
#include "scanner/source_pieces.h"

namespace {

constexpr std::size_t kChunk = 64;
constexpr std::size_t kPieceLength = kSourcePieceLength;

// A line of a piece's length or more holds three whole chunks without a line
// feed, wherever it starts; the search stops at three such chunks in a row.
static_assert(kPieceLength >= 4 * kChunk - 1, "a long line could pass between the chunks");
static_assert(kKeywordHeadLength == 8, "the keyword test reads a head as one 64-bit word");

// What the candidate search needs to know of 64 bytes, one bit per byte
// (bit i for byte i): where the line feeds and the blanks are, and which
// bytes may begin a declaration's line when no blank stands before them: a
// keyword's first letter or a first-token delimiter ("(),;").
struct ChunkMasks {
  uint64_t feeds = 0;
  uint64_t blanks = 0;
  uint64_t leads = 0;
};

template <const KeywordPrefixes& kPrefixes>
ChunkMasks portableMasksOf(const char* bytes) {
  ChunkMasks masks;
  for (std::size_t i = 0; i < kChunk; ++i) {
    char c = bytes[i];
    uint64_t bit = uint64_t{1} << i;
    if (c == '\n') {
      masks.feeds |= bit;
    } else if (isBlank(c)) {
      masks.blanks |= bit;
    } else if (isKeywordInitial(c, kPrefixes) || isFirstTokenDelimiter(c)) {
      masks.leads |= bit;
    }
  }
  return masks;
}

#if defined(__SSE2__)
// The masks of 16 of the bytes, placed at bit `shift`.
template <const KeywordPrefixes& kPrefixes>
inline void addMasks(const char* bytes, int shift, ChunkMasks& masks) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  __m128i blanks = _mm_or_si128(is(' '), is('\t'));
  // '(' and ')' differ in their lowest bit only.
  __m128i parenthesis = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(1)), _mm_set1_epi8(')'));
  __m128i leads = _mm_or_si128(parenthesis, _mm_or_si128(is(','), is(';')));
  // The initials are known at compile time: the loop unrolls into one
  // comparison each.
  for (std::size_t i = 0; i < kPrefixes.initialCount; ++i) {
    leads = _mm_or_si128(leads, is(kPrefixes.initials[i]));
  }
  masks.feeds |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(is('\n')))) << shift;
  masks.blanks |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(blanks))) << shift;
  masks.leads |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(leads))) << shift;
}

template <const KeywordPrefixes& kPrefixes>
ChunkMasks sse2MasksOf(const char* bytes) {
  ChunkMasks masks;
  addMasks<kPrefixes>(bytes, 0, masks);
  addMasks<kPrefixes>(bytes + 16, 16, masks);
  addMasks<kPrefixes>(bytes + 32, 32, masks);
  addMasks<kPrefixes>(bytes + 48, 48, masks);
  return masks;
}
#endif

// The initials of a set of keywords as a table of every byte: one look-up
// where isKeywordInitial goes through the initials.
struct InitialTable {
  bool of[256] = {};
  constexpr explicit InitialTable(const KeywordPrefixes& prefixes) {
    for (std::size_t i = 0; i < prefixes.initialCount; ++i) {
      of[static_cast<unsigned char>(prefixes.initials[i])] = true;
    }
  }
};

template <const KeywordPrefixes& kPrefixes>
inline constexpr InitialTable kInitialTable{kPrefixes};

// The keywords of the word forms (class, struct, typedef) are shorter than
// a head and a blank ends them: a line whose first byte is an initial of
// theirs alone needs the whole test only when the eight bytes from there
// begin with one of them and a blank.
struct WordInitials {
  bool only[256] = {};
  constexpr WordInitials() {
    for (const DeclarationForm& form : kDeclarationForms) {
      if (isWordForm(form)) {
        only[static_cast<unsigned char>(form.keyword[0])] = true;
      }
    }
    for (const DeclarationForm& form : kDeclarationForms) {
      if (!isWordForm(form)) {
        only[static_cast<unsigned char>(form.keyword[0])] = false;
      }
    }
  }
};
constexpr WordInitials kWordInitials;

// The word forms' keywords as the low bytes of a 64-bit word read from a
// line, with the mask of those bytes.
struct WordKeyword {
  uint64_t bytes = 0;
  uint64_t mask = 0;
  std::size_t length = 0;
};

struct WordKeywords {
  WordKeyword keywords[kFormCount] = {};
  std::size_t count = 0;
  constexpr WordKeywords() {
    for (const DeclarationForm& form : kDeclarationForms) {
      if (isWordForm(form)) {
        WordKeyword& keyword = keywords[count++];
        for (std::size_t i = 0; i < form.keyword.size(); ++i) {
          keyword.bytes |= static_cast<uint64_t>(static_cast<unsigned char>(form.keyword[i])) << (8 * i);
          keyword.mask |= uint64_t{0xFF} << (8 * i);
        }
        keyword.length = form.keyword.size();
      }
    }
  }
};
constexpr WordKeywords kWordKeywords;

constexpr bool wordKeywordsFitAHead() {
  for (const DeclarationForm& form : kDeclarationForms) {
    if (isWordForm(form) && form.keyword.size() + 1 > kKeywordHeadLength) {
      return false;
    }
  }
  return true;
}
static_assert(wordKeywordsFitAHead(), "a word form's keyword and its blank must fit in a head");

// Whether the eight bytes at `lead` begin with a word form's keyword and a
// blank, the bytes read as one little-endian word.
bool beginsWithWordKeyword(const char* lead) {
  uint64_t word;
  std::memcpy(&word, lead, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  for (std::size_t i = 0; i < kWordKeywords.count; ++i) {
    const WordKeyword& keyword = kWordKeywords.keywords[i];
    if ((word & keyword.mask) == keyword.bytes && isBlank(lead[keyword.length])) {
      return true;
    }
  }
  return false;
}

// Whether a line whose first byte that is not a blank is at `lead` needs
// the whole test. A keyword letter needs it only when the eight bytes from
// there begin a keyword or hold a blank (a keyword with blanks inside);
// with fewer than eight bytes left, it is not known.
template <const KeywordPrefixes& kPrefixes>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline bool
needsWholeTest(const char* lead, const char* end) {
  if (!kInitialTable<kPrefixes>.of[static_cast<unsigned char>(*lead)] || end - lead < 8) {
    return true;
  }
  if (kWordInitials.only[static_cast<unsigned char>(*lead)]) {
    return beginsWithWordKeyword(lead);
  }
  uint64_t word;
  std::memcpy(&word, lead, 8);
  auto holdsByte = [word](uint64_t repeated) {
    uint64_t x = word ^ repeated;
    return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
  };
  return holdsByte(0x2020202020202020ull) || holdsByte(0x0909090909090909ull) ||
         isKeywordHead(lead, kPrefixes);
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

// Lines are told apart without visiting each: within 64 bytes, a line's first
// byte that is not a blank is where a carry lands when one is added at the
// line's start to the run of blanks that follows it. A line whose first such
// byte is neither a keyword's first letter nor a first-token delimiter can
// hold no declaration, and the eight bytes from a keyword letter rule out
// most of the others at once; what remains is tested whole by
// mayHoldDeclaration once its line feed has come. The line feeds of each
// chunk are counted as it is left.
// A search for the lines of one run: the keywords of `kPrefixes` find the
// lines that `kWholeTest` then decides.
template <const KeywordPrefixes& kPrefixes, bool (*kWholeTest)(std::string_view),
          ChunkMasks (*masksOf)(const char*)>
CandidateLine search(std::string_view bytes) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* lineStart = begin;  // the first line not decided yet
  const char* chunk = begin;
  std::size_t feedsBeforeChunk = 0;
  uint64_t carry = 1;    // the chunk's first byte starts a line
  bool pending = false;  // the line at lineStart needs the whole test
  int chunksWithoutFeed = 0;
  CandidateLine result;
  // Decides the line from `start`, which `feedsBefore` line feeds precede,
  // to the line feed at `feed`: true, with the result set, when it is found.
  // The line is shorter than a piece: a longer one would have ended the
  // search with its three chunks without a line feed before its feed came.
  auto decide = [&](const char* start, std::size_t feedsBefore, const char* feed) {
    std::size_t length = static_cast<std::size_t>(feed - start);
    if (length > 0 && start[length - 1] == '\r') {
      --length;
    }
    std::string_view line(start, length);
    if (!kWholeTest(line)) {
      return false;
    }
    result.found = true;
    result.line = line;
    result.resume = static_cast<std::size_t>(feed + 1 - begin);
    result.feeds = feedsBefore + 1;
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
      if (leads != 0 && needsWholeTest<kPrefixes>(chunk + lowestBit(leads), end)) {
        pending = true;
      }
      chunk += kChunk;
      continue;
    }
    chunksWithoutFeed = 0;
    if (pending) {
      pending = false;
      if (decide(lineStart, feedsBeforeChunk, chunk + lowestBit(masks.feeds))) {
        return result;
      }
    }
    while (leads != 0) {
      int at = lowestBit(leads);
      leads &= leads - 1;
      if (!needsWholeTest<kPrefixes>(chunk + at, end)) {
        continue;  // a line that is long is caught all the same
      }
      uint64_t below = masks.feeds & ((uint64_t{1} << at) - 1);
      const char* start = lineStart;
      std::size_t feedsBefore = feedsBeforeChunk;
      if (below != 0) {
        start = chunk + highestBit(below) + 1;
        feedsBefore += countBits(below);
      }
      uint64_t above = at == 63 ? 0 : masks.feeds & (~uint64_t{0} << (at + 1));
      if (above == 0) {
        pending = true;  // the line goes on past this chunk
        break;
      }
      if (decide(start, feedsBefore, chunk + lowestBit(above))) {
        return result;
      }
    }
    lineStart = chunk + highestBit(masks.feeds) + 1;
    feedsBeforeChunk += countBits(masks.feeds);
    chunk += kChunk;
  }
  result.resume = static_cast<std::size_t>(lineStart - begin);
  result.feeds = feedsBeforeChunk;
  return result;
}

bool classicWholeTest(std::string_view line) { return mayHoldDeclaration(line); }

// The two runs' searches, each with the given masks.
template <template <const KeywordPrefixes&> class Masks>
CandidateLine searchOfRun(std::string_view bytes, bool newerForms) {
  return newerForms
             ? search<kNewerFormsPrefixes, mayHoldNewerDeclaration, Masks<kNewerFormsPrefixes>::of>(bytes)
             : search<kKeywordPrefixes, classicWholeTest, Masks<kKeywordPrefixes>::of>(bytes);
}

template <const KeywordPrefixes& kPrefixes>
struct PortableMasks {
  static ChunkMasks of(const char* bytes) { return portableMasksOf<kPrefixes>(bytes); }
};

#if defined(__SSE2__)
template <const KeywordPrefixes& kPrefixes>
struct Sse2Masks {
  static ChunkMasks of(const char* bytes) { return sse2MasksOf<kPrefixes>(bytes); }
};
#endif

}  // namespace

CandidateLine findCandidateLinePortable(std::string_view bytes, bool newerForms) {
  return searchOfRun<PortableMasks>(bytes, newerForms);
}

#if defined(__SSE2__)
CandidateLine findCandidateLineSse2(std::string_view bytes, bool newerForms) {
  return searchOfRun<Sse2Masks>(bytes, newerForms);
}
#endif

CandidateLine findCandidateLine(std::string_view bytes, bool newerForms) {
#if defined(__SSE2__)
  return searchOfRun<Sse2Masks>(bytes, newerForms);
#else
  return searchOfRun<PortableMasks>(bytes, newerForms);
#endif
}
