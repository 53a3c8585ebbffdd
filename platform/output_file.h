// A buffered output text stream over a created file or a memory buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_handle.h"

// The console lines that tell what became of a file, each printed in its
// place among the console lines: fixed texts (string literals, which
// outlive any queued write), null for none.
struct FileReport {
  const char* created = nullptr;         // once created, followed by the name: "Writing "
  const char* creationFailed = nullptr;  // alone, when it cannot be created: "Outfile creation failed"
  const char* writeFailed = nullptr;     // followed by the name, when its writing failed
};

// The least a file's text gathers before it goes to the file, the rest
// going at the close: a page of the design's HTML site flushed at every
// line took one write per line (737,719 writes for the 45,000 files of the
// 100k tree, 27% of the run's samples under the write call); in runs of
// this size it takes one write per file, and the full run into an earlier
// run went from 1.60 to 1.18 times the time of the program before the
// whole-file replacement (farm-bench --vs, 9 pairs, 2 processors).
constexpr std::size_t kWriteRunBytes = 64u << 10;

// What the side that performs a file's writes knows of it.
struct FileWriteState {
  std::uint64_t number = 0;  // in the order files were opened
  int fd = -1;
  bool failed = false;
  std::string name;           // as printed: the directory's prefix and `path`
  std::string path;           // relative to `directory`
  DirectoryHandle directory;  // where it is created
  std::string temporary;      // the name it is written under until closed, empty for its own
  std::string failureReason;  // of the first failed write or close
  const FileReport* report = nullptr;
};

// Collects written text and hands it to the file in runs of at least
// kWriteRunBytes, each in one write, and the rest at the close.
// Any failed write, flush or close is remembered; `close` reports it. A file
// that cannot be created, or whose writing failed, is also named with the
// system's reason on standard error ("tomewright: error: cannot create ..."),
// and counted by that reason.
//
// Whether a file was created and written whole is told, for every file
// opened after a mark (outputFilesOpened), by outputFilesFailedSince, which
// waits for the writer thread: under it the file's steps are queued in
// their order among the other writes, and the report's lines are printed
// when the steps are performed.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or replaces `name` for writing, in the output directory
  // (outputDirectory()). A file that cannot be created takes no writes.
  // `report` must outlive the file's writes.
  void open(const std::string& name, const FileReport& report = kSilent);

  // The same in the directory `in`; the file is named in messages after
  // the directory's prefix.
  void open(const DirectoryHandle& in, const std::string& name, const FileReport& report = kSilent);

  // Writes into *sink (appended) instead of a file; `close` always succeeds.
  void openMemory(std::string* sink);

  bool isOpen() const { return file_.fd >= 0 || sink_ != nullptr || queued_; }

  void write(std::string_view text) { pending_.append(text); }

  // Writes a signed decimal integer: digits, a leading minus when negative.
  void writeInt(int32_t value);

  // Ends the line with the platform's line end and flushes.
  void newline();

  // Ends the line with the platform's line end without flushing.
  void endLine();

  // Hands the text written so far to the file once it holds a run of
  // kWriteRunBytes (to a memory buffer at once); the close hands the rest.
  void flush();

  // Hands the rest to the file and closes it; a failed write, close or
  // rename is said then, and counted for outputFilesFailedSince. Closing
  // what is not open does nothing.
  void close();

 private:
  static const FileReport kSilent;

  FileWriteState file_;
  std::string* sink_ = nullptr;
  // The private part of writesQueued for this file: its steps go to the
  // writer thread, the same run of it that took its first.
  bool writerStillRuns() const;

  // Hands everything written so far to the file.
  void handOver();

  bool queued_ = false;  // the steps go to the writer thread
  std::uint64_t writerRun_ = 0;
  std::string pending_;
};

// How many output files have been opened so far: a mark before a group of
// files.
std::uint64_t outputFilesOpened();

// True when an output file opened after `mark` could not be created or
// written. Waits for the writes handed to the writer thread so far.
bool outputFilesFailedSince(std::uint64_t mark);

// Prints `line` as a console line, in its place among the writes, when an
// output file opened after `mark` could not be created or written.
void consoleLineIfFilesFailedSince(std::uint64_t mark, std::string_view line);

// How many files could not be created or written for one reason.
struct OutputFailureCount {
  std::string reason;
  std::size_t files = 0;
};

// The files that could not be created or written since the last
// clearOutputFailures, by reason, in the order each reason was first met.
// Waits for the writes handed to the writer thread so far.
std::vector<OutputFailureCount> outputFailures();

// Forgets the failures counted so far.
void clearOutputFailures();
