// Console lines on standard output, one write per line.
#include "platform/console.h"

#include <atomic>

#include "platform/file_io.h"
#include "platform/held_lines.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"

namespace {
std::string* consoleSink = nullptr;
// Once a line is lost the report is incomplete whatever follows, and on a
// closed pipe or a full device every later write would fail as well. Set
// where the lines are written, which may be the writer thread.
std::atomic<bool> lost{false};

// Standard output is a text stream: its newline is the platform's line end.
void appendLine(std::string& line, std::string_view text, std::string_view more) {
  line.reserve(text.size() + more.size() + 2);
  line.append(text);
  line.append(more);
  line.append(kLineEnd);
}

// Writes one line made by appendLine to the sink (ended by "\n") or to
// standard output.
void writeLine(std::string_view line) {
  if (holdLine(HeldChannel::Console, line)) {
    return;
  }
  if (consoleSink != nullptr) {
    consoleSink->append(line.substr(0, line.size() - std::char_traits<char>::length(kLineEnd)));
    consoleSink->push_back('\n');
    return;
  }
  if (lost.load(std::memory_order_relaxed)) {
    return;
  }
  const Status written = writeStandardOutput(line.data(), line.size());
  if (!written.ok()) {
    // Said once: later lines are not tried.
    lost.store(true, std::memory_order_relaxed);
    errorLine("cannot write standard output: " + written.reason());
  }
}
}  // namespace

void consoleLine(std::string_view text, std::string_view more) {
  if (writesQueued()) {
    QueuedWrite write;
    write.perform = [](QueuedWrite& line) { writeLine(line.bytes); };
    appendLine(write.bytes, text, more);
    queueWrite(std::move(write));
    return;
  }
  performConsoleLine(text, more);
}

void performConsoleLine(std::string_view text, std::string_view more) {
  if (consoleSink == nullptr && lost.load(std::memory_order_relaxed)) {
    return;
  }
  std::string line;
  appendLine(line, text, more);
  writeLine(line);
}

void performConsoleBytes(std::string_view line) { writeLine(line); }

bool consoleLost() {
  awaitQueuedWrites();
  return lost.load(std::memory_order_relaxed);
}

void clearConsoleLoss() {
  awaitQueuedWrites();
  lost.store(false, std::memory_order_relaxed);
}

void setConsoleSink(std::string* sink) {
  awaitQueuedWrites();
  consoleSink = sink;
}
