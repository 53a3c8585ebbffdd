// The bit counts: the portable one against known counts and against the
// compiler's builtin, and the one the search uses against both.
#include "scanner/bit_count.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(BitCount, KnownWords) {
  struct Case {
    uint64_t bits;
    std::size_t count;
  };
  const Case cases[] = {
      {0, 0},
      {1, 1},
      {uint64_t{1} << 63, 1},
      {0x8000000000000001u, 2},
      {0xffu, 8},
      {0x0101010101010101u, 8},
      {0x5555555555555555u, 32},
      {0xaaaaaaaaaaaaaaaau, 32},
      {0x00000000ffffffffu, 32},
      {0xffffffff00000000u, 32},
      {0x7fffffffffffffffu, 63},
      {~uint64_t{0}, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(countBitsPortable(c.bits), c.count);
    EXPECT_EQ(countBits(c.bits), c.count);
  }
}

TEST(BitCount, PortableAndBuiltinAgreeOnRandomWords) {
  std::mt19937_64 random(64);
  for (int i = 0; i < 100000; ++i) {
    // Sparse, dense and even words.
    uint64_t bits = random();
    if (i % 3 == 1) {
      bits &= random() & random();
    } else if (i % 3 == 2) {
      bits |= random() | random();
    }
    std::size_t expected = 0;
#if defined(__GNUC__)
    expected = static_cast<std::size_t>(__builtin_popcountll(bits));
#else
    for (uint64_t rest = bits; rest != 0; rest &= rest - 1) {
      ++expected;
    }
#endif
    ASSERT_EQ(countBitsPortable(bits), expected) << bits;
    ASSERT_EQ(countBits(bits), expected) << bits;
  }
}

}  // namespace
