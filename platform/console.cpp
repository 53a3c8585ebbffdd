// Console lines on standard output, one write per line.
#include "platform/console.h"

#include "platform/file_io.h"

namespace {
std::string* consoleSink = nullptr;
// Once a line is lost the report is incomplete whatever follows, and on a
// closed pipe or a full device every later write would fail as well.
bool lost = false;
}  // namespace

void consoleLine(std::string_view text, std::string_view more) {
  if (consoleSink != nullptr) {
    consoleSink->append(text);
    consoleSink->append(more);
    consoleSink->push_back('\n');
    return;
  }
  if (lost) {
    return;
  }
  // Standard output is a text stream: its newline is the platform's line end.
  std::string line;
  line.reserve(text.size() + more.size() + 2);
  line.append(text);
  line.append(more);
  line.append(kLineEnd);
  if (!writeStandardOutput(line.data(), line.size())) {
    lost = true;
  }
}

bool consoleLost() { return lost; }

void clearConsoleLoss() { lost = false; }

void setConsoleSink(std::string* sink) { consoleSink = sink; }
