// The read-ahead reader.
#include "scanner/read_ahead.h"

#include <system_error>
#include <utility>

#include "platform/directory.h"
#include "platform/file_io.h"
#include "scanner/source_file_names.h"

namespace {

std::mutex figuresMutex;
ReadAheadFigures figuresOfLast;

}  // namespace

ReadAheadFigures lastReadAheadFigures() {
  std::lock_guard<std::mutex> lock(figuresMutex);
  return figuresOfLast;
}

ReadAhead::ReadAhead(std::string startDirectory) : startDirectory_(std::move(startDirectory)) {
  try {
    thread_ = std::thread(&ReadAhead::run, this);
    running_ = true;
  } catch (const std::system_error&) {
    // No thread: the scan reads every file itself.
  }
}

ReadAhead::~ReadAhead() {
  stop();
  std::lock_guard<std::mutex> lock(figuresMutex);
  figuresOfLast = figures_;
}

void ReadAhead::stop() {
  if (!running_) {
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  readerWakes_.notify_one();
  thread_.join();
  running_ = false;
}

bool ReadAhead::take(const std::string& path, std::string_view& bytes) {
  if (!running_) {
    ++figures_.readByScan;
    return false;
  }
  while (current_ == nullptr || nextFile_ == current_->files.size()) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (current_ != nullptr) {
      current_->used = 0;
      current_->files.clear();
      free_.push_back(current_);
      current_ = nullptr;
      readerWakes_.notify_one();
    }
    scanWaiting_ = true;
    scanWakes_.wait(lock, [this] { return !ready_.empty() || finished_; });
    scanWaiting_ = false;
    if (ready_.empty()) {
      // The walk ended before this file: the two walks differ.
      lock.unlock();
      stop();
      figures_.stoppedEarly = true;
      ++figures_.readByScan;
      return false;
    }
    current_ = ready_.front();
    ready_.pop_front();
    nextFile_ = 0;
    ++figures_.handOvers;
  }
  const FileRead& file = current_->files[nextFile_++];
  if (file.path != path) {
    stop();
    figures_.stoppedEarly = true;
    ++figures_.readByScan;
    return false;
  }
  if (!file.whole) {
    ++figures_.readByScan;
    return false;
  }
  ++figures_.taken;
  bytes = std::string_view(current_->bytes.get() + file.offset, file.size);
  return true;
}

namespace {

// One directory of the read-ahead walk, as the scan's walk keeps it.
struct Listed {
  std::string path;  // with the separator at its end
  DirectoryIdentity identity;
  std::vector<DirectoryEntry> entries;
  std::size_t nextEntry = 0;
};

}  // namespace

void ReadAhead::run() {
  std::vector<Listed> visits;
  // Lists `path` unless it is a directory being visited already; one that
  // cannot be listed holds nothing to read, as in the scan's walk.
  auto enter = [&visits](const std::string& path) {
    DirectoryIdentity identity;
    bool identified = directoryIdentity(path, identity);
    if (identified) {
      for (const Listed& visit : visits) {
        if (visit.identity == identity) {
          return;
        }
      }
    }
    Listed visit;
    visit.path = path + kPathSeparator;
    visit.identity = identity;
    if (listDirectory(path, visit.entries).ok()) {
      visits.push_back(std::move(visit));
    }
  };
  enter(startDirectory_);
  while (!visits.empty()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) {
        return;
      }
    }
    Listed& visit = visits.back();
    if (visit.nextEntry == visit.entries.size()) {
      visits.pop_back();
      continue;
    }
    const DirectoryEntry& entry = visit.entries[visit.nextEntry++];
    if (entry.name[0] == '.') {
      continue;
    }
    if (entry.isDirectory) {
      enter(visit.path + entry.name);
    } else if (isChosenFileName(entry.name)) {
      readFile(visit.path + entry.name);
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (filling_ != nullptr && !filling_->files.empty()) {
    publishLocked();
  }
  finished_ = true;
  scanWakes_.notify_one();
}

void ReadAhead::publishLocked() {
  ready_.push_back(filling_);
  filling_ = nullptr;
  if (scanWaiting_) {
    scanWakes_.notify_one();
  }
}

ReadAhead::Batch* ReadAhead::acquireBatch() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (free_.empty() && batches_.size() < kBatches) {
    lock.unlock();
    auto batch = std::make_unique<Batch>();
    // Left unfilled: its pages are touched only by the reads into it.
    batch->bytes.reset(new char[kBatchBytes]);
    lock.lock();
    batches_.push_back(std::move(batch));
    return batches_.back().get();
  }
  readerWakes_.wait(lock, [this] { return !free_.empty() || stopping_; });
  if (stopping_) {
    return nullptr;
  }
  Batch* batch = free_.back();
  free_.pop_back();
  return batch;
}

void ReadAhead::readFile(std::string path) {
  FileRead file;
  file.path = std::move(path);
  int fd = -1;
  unsigned long long size = 0;
  bool opened = openForReading(file.path.c_str(), fd, &size).ok();
  if (opened && size <= kBatchBytes) {
    if (filling_ != nullptr && size > kBatchBytes - filling_->used) {
      std::lock_guard<std::mutex> lock(mutex_);
      publishLocked();
    }
    if (filling_ == nullptr) {
      filling_ = acquireBatch();
      if (filling_ == nullptr) {
        closeReadFile(fd);
        return;
      }
    }
    // Read as the plain reader reads: to the end of the file, which a short
    // read once the size at the opening is in shows; the file must end
    // within the batch.
    char* at = filling_->bytes.get() + filling_->used;
    const std::size_t room = kBatchBytes - filling_->used;
    std::size_t got = 0;
    for (;;) {
      std::size_t wanted = room - got;
      if (wanted == 0) {
        // The batch is full: the file is whole only if nothing follows.
        char probe = 0;
        std::size_t count = 0;
        file.whole = readSome(fd, &probe, 1, count).ok() && count == 0;
        break;
      }
      std::size_t count = 0;
      if (!readSome(fd, at + got, wanted, count).ok()) {
        break;  // the plain reading reports it
      }
      if (count == 0) {
        file.whole = true;
        break;
      }
      got += count;
      if (count < wanted && size > 0 && got >= size) {
        file.whole = true;
        break;
      }
    }
    if (file.whole) {
      file.offset = filling_->used;
      file.size = got;
      filling_->used += got;
    }
  }
  if (opened) {
    closeReadFile(fd);
  }
  if (filling_ == nullptr) {
    filling_ = acquireBatch();
    if (filling_ == nullptr) {
      return;
    }
  }
  filling_->files.push_back(std::move(file));
  // A scan that waits gets the batch once it holds a share of files or
  // bytes: handed over file by file, the two threads would spend their time
  // waking each other.
  if (filling_->used < kHandOverBytes && filling_->files.size() < kHandOverFiles) {
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (scanWaiting_) {
    publishLocked();
  }
}
