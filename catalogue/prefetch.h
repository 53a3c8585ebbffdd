// A hint to start bringing memory in that a loop will read a little later,
// for the loops that visit records spread over a large catalogue.
#pragma once

inline void prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}
