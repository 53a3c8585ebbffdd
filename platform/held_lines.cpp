// Held console and standard-error lines, kept where the lines are
// performed.
#include "platform/held_lines.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/write_queue.h"

namespace {

// Touched only where lines are performed (the writer thread, or the thread
// that makes the writes when there is none), in the order of the writes.
// Each group holds its lines one after the other, each as its channel, its
// length (four bytes) and its bytes: one text per group instead of a text
// per line, since a run may hold a line for each of a hundred thousand
// pages.
std::string held[kHeldLineGroups];
constexpr std::size_t kNoGroup = ~std::size_t{0};
std::size_t holding = kNoGroup;

void performOrQueue(void (*perform)(QueuedWrite&), std::size_t group) {
  QueuedWrite write;
  write.perform = perform;
  write.file = group;
  if (writesQueued()) {
    queueWrite(std::move(write));
    return;
  }
  perform(write);
}

void performRelease(std::size_t group) {
  const std::string lines = std::move(held[group]);
  held[group] = std::string();
  // A hold still on would take the lines back.
  const std::size_t wasHolding = holding;
  holding = kNoGroup;
  std::size_t at = 0;
  while (at < lines.size()) {
    const auto channel = static_cast<HeldChannel>(lines[at]);
    std::uint32_t size = 0;
    std::memcpy(&size, lines.data() + at + 1, sizeof size);
    const std::string_view line(lines.data() + at + 1 + sizeof size, size);
    at += 1 + sizeof size + size;
    if (channel == HeldChannel::Console) {
      performConsoleBytes(line);
    } else {
      performStandardErrorLine(line);
    }
  }
  holding = wasHolding;
}

}  // namespace

void beginHeldLines(std::size_t group) {
  assert(group < kHeldLineGroups);
  performOrQueue([](QueuedWrite& write) { holding = static_cast<std::size_t>(write.file); }, group);
}

void endHeldLines() {
  performOrQueue([](QueuedWrite&) { holding = kNoGroup; }, 0);
}

void releaseHeldLines(std::size_t group) {
  assert(group < kHeldLineGroups);
  performOrQueue([](QueuedWrite& write) { performRelease(static_cast<std::size_t>(write.file)); }, group);
}

void discardHeldLines() {
  performOrQueue(
      [](QueuedWrite&) {
        holding = kNoGroup;
        for (std::string& group : held) {
          group = std::string();
        }
      },
      0);
}

bool holdLine(HeldChannel channel, std::string_view line) {
  if (holding == kNoGroup) {
    return false;
  }
  std::string& group = held[holding];
  const auto size = static_cast<std::uint32_t>(line.size());
  group.push_back(static_cast<char>(channel));
  group.append(reinterpret_cast<const char*>(&size), sizeof size);
  group.append(line);
  return true;
}
