// Standard-error lines, one write per line.
#include "platform/standard_error.h"

#include "platform/file_io.h"
#include "platform/held_lines.h"
#include "platform/write_queue.h"

namespace {
// Not owned; null means the real standard error. Read on whichever thread performs the line.
std::string* errorSink = nullptr;
}

void standardErrorLine(std::string_view text) {
  if (writesQueued()) {
    QueuedWrite write;
    write.perform = [](QueuedWrite& line) { performStandardErrorLine(line.bytes); };
    // Copied, because the caller's text may be gone by the time the writer thread performs the
    // line.
    write.bytes.assign(text);
    queueWrite(std::move(write));
    return;
  }
  performStandardErrorLine(text);
}

void performStandardErrorLine(std::string_view text) {
  // A line taken here reaches neither the sink nor standard error in this call.
  if (holdLine(HeldChannel::StandardError, text)) {
    return;
  }
  if (errorSink != nullptr) {
    errorSink->append(text);
    errorSink->push_back('\n');
    return;
  }
  // Standard error is a text stream: its line end is the platform's.
  std::string line(text);
  line.append(kLineEnd);
  writeStandardError(line.data(), line.size());
}

void errorLine(std::string_view what) { standardErrorLine("tomewright: error: " + std::string(what)); }

void setStandardErrorSink(std::string* sink) {
  // Lines queued earlier still reach the old sink, and the writer thread is not reading the
  // pointer as it changes.
  awaitQueuedWrites();
  errorSink = sink;
}
