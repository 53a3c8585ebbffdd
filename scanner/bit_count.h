// Counting the bits set in a 64-bit word, for the candidate search.
#pragma once

#include <cstddef>
#include <cstdint>

// The count, with shifts, masks and one multiplication: for targets without
// a popcount instruction, where the compiler's builtin would be a call into
// its support library, and as the twin the builtin is tested against. Inline
// in place of that call, the scan only of real-like-x10 took 467 ms of
// processor time against 489 (medians of 7 runs each, on x86-64 without
// the instruction).
inline std::size_t countBitsPortable(uint64_t bits) {
  bits = bits - ((bits >> 1) & 0x5555555555555555u);
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<std::size_t>((bits * 0x0101010101010101u) >> 56);
}

// The count: through the compiler's builtin where the target has a popcount
// instruction, which the builtin then is; else the portable count.
inline std::size_t countBits(uint64_t bits) {
#if defined(__GNUC__) && (defined(__POPCNT__) || defined(__aarch64__))
  return static_cast<std::size_t>(__builtin_popcountll(bits));
#else
  return countBitsPortable(bits);
#endif
}
