// The fault plan: one counter, one planned failure.
#include "platform/fault_plan.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> callsMade{0};
std::atomic<std::uint64_t> failingCall{0};
std::atomic<int> failingError{0};
// Holds the failed call's FileCall value; -1 stands for none because Create is 0.
std::atomic<int> failedCall{-1};
}  // namespace

void planFault(std::uint64_t call, int error) {
  failingCall.store(0, std::memory_order_relaxed);
  failedCall.store(-1, std::memory_order_relaxed);
  callsMade.store(0, std::memory_order_relaxed);
  failingError.store(error, std::memory_order_relaxed);
  // Stored last, with release, so that a thread whose count matches this number also sees the
  // error stored before it.
  failingCall.store(error == 0 ? 0 : call, std::memory_order_release);
}

std::uint64_t fileCallsMade() { return callsMade.load(std::memory_order_acquire); }

bool plannedFaultHappened(FileCall* call) {
  const int failed = failedCall.load(std::memory_order_acquire);
  if (failed >= 0 && call != nullptr) {
    *call = static_cast<FileCall>(failed);
  }
  return failed >= 0;
}

int faultFor(FileCall call) {
  // fetch_add returns the old count, so the first call is number 1 and a failingCall of 0 matches
  // none. After planFault(3, ENOSPC), calls 1 and 2 return 0, call 3 returns ENOSPC and call 4
  // returns 0 again.
  const std::uint64_t number = callsMade.fetch_add(1, std::memory_order_acq_rel) + 1;
  if (number != failingCall.load(std::memory_order_acquire)) {
    return 0;
  }
  failedCall.store(static_cast<int>(call), std::memory_order_release);
  return failingError.load(std::memory_order_relaxed);
}
