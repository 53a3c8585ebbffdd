// Buffered output text stream.
#include "platform/output_file.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"

namespace {

// Files opened so far; each file's number is the count at its opening.
std::atomic<std::uint64_t> filesOpened{0};
// The highest number of a file that could not be created or written.
std::atomic<std::uint64_t> highestFailedFile{0};

// The reasons of the files that could not be created or written, shared by
// every output file of the process, whichever thread closes it.
std::mutex failuresGuard;
std::vector<OutputFailureCount> failures;

void recordFailure(std::uint64_t number, const std::string& reason) {
  std::uint64_t highest = highestFailedFile.load(std::memory_order_relaxed);
  while (highest < number && !highestFailedFile.compare_exchange_weak(highest, number)) {
  }
  std::lock_guard<std::mutex> lock(failuresGuard);
  for (OutputFailureCount& count : failures) {
    if (count.reason == reason) {
      ++count.files;
      return;
    }
  }
  failures.push_back(OutputFailureCount{reason, 1});
}

// The steps of a file, performed where they are due: where they are made,
// or on the writer thread. Each prints what the file's report asks for.
bool performCreate(FileWriteState& file) {
  const Status created = createReplacement(file.path.c_str(), file.fd, file.temporary, file.directory);
  if (!created.ok()) {
    file.fd = -1;
    errorLine("cannot create " + file.name + ": " + created.reason());
    recordFailure(file.number, created.reason());
    if (file.report->creationFailed != nullptr) {
      consoleLine(file.report->creationFailed);
    }
    return false;
  }
  if (file.report->created != nullptr) {
    consoleLine(file.report->created, file.name);
  }
  return true;
}

void performWrite(FileWriteState& file, const char* data, std::size_t size) {
  if (file.failed) {
    return;
  }
  const Status written = writeAll(file.fd, data, size);
  if (!written.ok()) {
    file.failed = true;
    file.failureReason = written.reason();
  }
}

// Closes the file and, when every byte reached it, puts it in the place of
// its name; a file that failed leaves the earlier one of its name as it was.
bool performClose(FileWriteState& file) {
  const Status closed = closeWrittenFile(file.fd);
  if (!closed.ok() && !file.failed) {
    file.failed = true;
    file.failureReason = closed.reason();
  }
  file.fd = -1;
  if (file.failed) {
    discardReplacement(file.temporary, file.directory);
  } else {
    const Status renamed = commitReplacement(file.temporary, file.path.c_str(), file.directory);
    if (!renamed.ok()) {
      file.failed = true;
      file.failureReason = renamed.reason();
    }
  }
  file.temporary.clear();
  if (file.failed) {
    errorLine("cannot write " + file.name + ": " + file.failureReason);
    recordFailure(file.number, file.failureReason);
    if (file.report->writeFailed != nullptr) {
      consoleLine(file.report->writeFailed, file.name);
    }
  }
  return !file.failed;
}

// The files the writer thread has open (a few at most: the reference site
// keeps its search index open beside its pages). Only it touches them.
std::vector<FileWriteState> queuedFiles;

void performQueuedSteps(QueuedWrite& write) {
  FileWriteState* file = nullptr;
  if (write.create) {
    queuedFiles.emplace_back();
    file = &queuedFiles.back();
    file->number = write.file;
    file->directory = std::move(write.directory);
    file->name = file->directory.shownPrefix() + write.name;
    file->path = std::move(write.name);
    file->report = static_cast<const FileReport*>(write.report);
    performCreate(*file);
  } else {
    for (FileWriteState& open : queuedFiles) {
      if (open.number == write.file) {
        file = &open;
      }
    }
  }
  if (file == nullptr) {
    return;
  }
  // A file that could not be created takes no writes and reports nothing
  // more, as when its steps are performed where they are made.
  if (file->fd >= 0) {
    std::size_t start = 0;
    for (std::uint32_t end : write.writeEnds) {
      performWrite(*file, write.bytes.data() + start, end - start);
      start = end;
    }
    if (write.close) {
      performClose(*file);
    }
  }
  if (write.close) {
    queuedFiles.erase(queuedFiles.begin() + (file - queuedFiles.data()));
  }
}

}  // namespace

void abandonQueuedFiles() {
  for (FileWriteState& file : queuedFiles) {
    if (file.fd >= 0) {
      closeWrittenFile(file.fd);
      file.fd = -1;
      discardReplacement(file.temporary, file.directory);
      const std::string reason = "the writer stopped before the file was closed";
      errorLine("cannot write " + file.name + ": " + reason);
      recordFailure(file.number, reason);
    }
  }
  queuedFiles.clear();
}

namespace {

// The write that holds the next steps of a queued file.
QueuedWrite& stepsOf(std::uint64_t number) {
  QueuedWrite& write = gatheringWrite(number);
  write.perform = performQueuedSteps;
  return write;
}

}  // namespace

const FileReport OutputFile::kSilent{};

bool OutputFile::writerStillRuns() const { return writesQueued() && writerThreadStarts() == writerRun_; }

OutputFile::~OutputFile() { close(); }

void OutputFile::open(const std::string& name, const FileReport& report) {
  open(outputDirectory(), name, report);
}

void OutputFile::open(const DirectoryHandle& in, const std::string& name, const FileReport& report) {
  close();
  pending_.clear();
  file_ = FileWriteState();
  file_.number = filesOpened.fetch_add(1, std::memory_order_relaxed) + 1;
  file_.report = &report;
  if (writesQueued()) {
    queued_ = true;
    writerRun_ = writerThreadStarts();
    QueuedWrite& write = stepsOf(file_.number);
    write.create = true;
    write.name = name;
    write.directory = in;
    write.report = &report;
    return;
  }
  file_.directory = in;
  file_.name = in.shownPrefix() + name;
  file_.path = name;
  performCreate(file_);
}

void OutputFile::openMemory(std::string* sink) {
  close();
  pending_.clear();
  file_ = FileWriteState();
  sink_ = sink;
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
  if (sink_ != nullptr || pending_.size() >= kWriteRunBytes) {
    handOver();
  }
}

void OutputFile::handOver() {
  if (pending_.empty()) {
    return;
  }
  if (sink_ != nullptr) {
    sink_->append(pending_);
  } else if (queued_ && writerStillRuns()) {
    QueuedWrite& write = stepsOf(file_.number);
    write.bytes.append(pending_);
    write.writeEnds.push_back(static_cast<std::uint32_t>(write.bytes.size()));
  } else if (file_.fd >= 0) {
    performWrite(file_, pending_.data(), pending_.size());
  }
  pending_.clear();
}

void OutputFile::close() {
  if (!isOpen()) {
    return;
  }
  handOver();
  if (sink_ != nullptr) {
    sink_ = nullptr;
    return;
  }
  if (queued_) {
    queued_ = false;
    // A file whose writer thread has stopped was abandoned, and said so.
    if (writerStillRuns()) {
      stepsOf(file_.number).close = true;
    }
    return;
  }
  performClose(file_);
}

std::vector<OutputFailureCount> outputFailures() {
  awaitQueuedWrites();
  std::lock_guard<std::mutex> lock(failuresGuard);
  return failures;
}

void clearOutputFailures() {
  awaitQueuedWrites();
  std::lock_guard<std::mutex> lock(failuresGuard);
  failures.clear();
}

std::uint64_t outputFilesOpened() { return filesOpened.load(std::memory_order_relaxed); }

bool outputFilesFailedSince(std::uint64_t mark) {
  awaitQueuedWrites();
  return highestFailedFile.load(std::memory_order_relaxed) > mark;
}

void consoleLineIfFilesFailedSince(std::uint64_t mark, std::string_view line) {
  if (writesQueued()) {
    QueuedWrite write;
    write.perform = [](QueuedWrite& conditional) {
      if (highestFailedFile.load(std::memory_order_relaxed) > conditional.file) {
        consoleLine(conditional.bytes);
      }
    };
    write.file = mark;
    write.bytes.assign(line);
    queueWrite(std::move(write));
    return;
  }
  if (highestFailedFile.load(std::memory_order_relaxed) > mark) {
    consoleLine(line);
  }
}
