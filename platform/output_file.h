// A buffered output text stream over a created file or a memory buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Collects written text and hands each flushed run to the file in one write.
// Any failed write, flush or close is remembered; `close` reports it. A file
// that cannot be created, or whose writing failed, is also named with the
// system's reason on standard error ("tomewright: error: cannot create ..."),
// and counted by that reason.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or truncates `name` for writing. Returns false when it cannot be
  // created; nothing is open then.
  bool open(const std::string& name);

  // Writes into *sink (appended) instead of a file; `close` always succeeds.
  void openMemory(std::string* sink);

  bool isOpen() const { return fd_ >= 0 || sink_ != nullptr; }

  void write(std::string_view text) { pending_.append(text); }

  // Writes `text` with "&", "<" and ">" replaced by their HTML entities.
  void writeEscaped(std::string_view text);

  // Writes a signed decimal integer: digits, a leading minus when negative.
  void writeInt(int32_t value);

  // Ends the line with the platform's line end and flushes it.
  void newline();

  // Ends the line with the platform's line end without flushing, so that a
  // group of lines can go to the file in one write.
  void endLine();

  // Hands everything written so far to the file.
  void flush();

  // Flushes and closes. Returns false when any write, flush or the close of
  // this file failed. Closing what is not open returns true.
  bool close();

 private:
  int fd_ = -1;
  std::string* sink_ = nullptr;
  bool failed_ = false;
  std::string name_;
  std::string failureReason_;  // of the first failed write or close
  std::string pending_;
};

// How many files could not be created or written for one reason.
struct OutputFailureCount {
  std::string reason;
  std::size_t files = 0;
};

// The files that could not be created or written since the last
// clearOutputFailures, by reason, in the order each reason was first met.
std::vector<OutputFailureCount> outputFailures();

// Forgets the failures counted so far.
void clearOutputFailures();
