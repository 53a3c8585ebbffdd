// Console lines on standard output, one write per line.
#include "platform/console.h"

#include "platform/file_io.h"

namespace {
std::string* consoleSink = nullptr;
}

void consoleLine(std::string_view text, std::string_view more) {
  if (consoleSink != nullptr) {
    consoleSink->append(text);
    consoleSink->append(more);
    consoleSink->push_back('\n');
    return;
  }
  // Standard output is a text stream: its newline is the platform's line end.
  std::string line;
  line.reserve(text.size() + more.size() + 2);
  line.append(text);
  line.append(more);
  line.append(kLineEnd);
  writeStandardOutput(line.data(), line.size());
}

void setConsoleSink(std::string* sink) { consoleSink = sink; }
