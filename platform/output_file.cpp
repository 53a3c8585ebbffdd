// Buffered output text stream.
#include "platform/output_file.h"

#include <mutex>

#include "platform/file_io.h"
#include "platform/standard_error.h"

namespace {

// The reasons of the files that could not be created or written, shared by
// every output file of the process, whichever thread closes it.
std::mutex failuresGuard;
std::vector<OutputFailureCount> failures;

void countFailure(const std::string& reason) {
  std::lock_guard<std::mutex> lock(failuresGuard);
  for (OutputFailureCount& count : failures) {
    if (count.reason == reason) {
      ++count.files;
      return;
    }
  }
  failures.push_back(OutputFailureCount{reason, 1});
}

}  // namespace

std::vector<OutputFailureCount> outputFailures() {
  std::lock_guard<std::mutex> lock(failuresGuard);
  return failures;
}

void clearOutputFailures() {
  std::lock_guard<std::mutex> lock(failuresGuard);
  failures.clear();
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::string& name) {
  close();
  failed_ = false;
  pending_.clear();
  name_ = name;
  Status created = createForWriting(name.c_str(), fd_);
  if (!created.ok()) {
    errorLine("cannot create " + name + ": " + created.reason());
    countFailure(created.reason());
    return false;
  }
  return true;
}

void OutputFile::openMemory(std::string* sink) {
  close();
  failed_ = false;
  pending_.clear();
  sink_ = sink;
}

void OutputFile::writeEscaped(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      default:
        continue;
    }
    pending_.append(text.substr(start, i - start));
    pending_.append(entity);
    start = i + 1;
  }
  pending_.append(text.substr(start));
}

void OutputFile::writeInt(int32_t value) {
  char digits[12];
  char* end = digits + sizeof digits;
  char* p = end;
  // Work on the magnitude as unsigned so that the most negative value works.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    *--p = '-';
  }
  pending_.append(p, static_cast<std::size_t>(end - p));
}

void OutputFile::newline() {
  pending_.append(kLineEnd);
  flush();
}

void OutputFile::endLine() { pending_.append(kLineEnd); }

void OutputFile::flush() {
  if (pending_.empty()) {
    return;
  }
  if (sink_ != nullptr) {
    sink_->append(pending_);
  } else if (fd_ >= 0) {
    if (!failed_) {
      Status written = writeAll(fd_, pending_.data(), pending_.size());
      if (!written.ok()) {
        failed_ = true;
        failureReason_ = written.reason();
      }
    }
  }
  pending_.clear();
}

bool OutputFile::close() {
  if (!isOpen()) {
    return true;
  }
  flush();
  if (fd_ >= 0) {
    Status closed = closeFile(fd_);
    if (!closed.ok() && !failed_) {
      failed_ = true;
      failureReason_ = closed.reason();
    }
    fd_ = -1;
    if (failed_) {
      errorLine("cannot write " + name_ + ": " + failureReason_);
      countFailure(failureReason_);
    }
  }
  sink_ = nullptr;
  return !failed_;
}
