// The read-ahead reader: lists a source tree and reads its chosen files in
// the walk's order on a thread of its own, ahead of the scan.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The thread walks the tree as the scan's walk does (depth first, in the
// listing order, names starting with '.' left out, links back up the tree
// left out, the same name test) and reads each chosen file whole into a
// batch: one of a few recycled buffers that hold many files back to back.
// A batch goes to the scan when it is full, or at once when the scan is
// waiting for it, so the scan is woken about once a batch rather than once a
// file. Memory stays bounded by the batches, whatever the tree's size.
//
// The scan's walk stays the authority on what is read and on every console
// line and diagnostic: it asks for each file it meets, by its full path, and
// gets its bytes only when the next file read ahead is that one and was read
// whole to its end. Otherwise (a file larger than a batch, one that could not
// be opened or read, a directory the two walks saw differently) it reads the
// file itself, the plain way, and so reports every failure exactly as
// without the thread. A file that is not the one read ahead ends the reading
// ahead for the rest of the run.
//
// Thread safety: one thread (the scan's) calls take and the destructor; the
// read-ahead thread is this object's own.
// What a reading ahead did, for tests and measurements.
struct ReadAheadFigures {
  std::size_t taken = 0;       // files whose bytes the scan took
  std::size_t readByScan = 0;  // files the scan read itself
  std::size_t handOvers = 0;   // batches the scan received
  bool stoppedEarly = false;   // a file was not the one read ahead
};

// The figures of the last ReadAhead destroyed in this process.
ReadAheadFigures lastReadAheadFigures();

class ReadAhead {
 public:
  // The bytes of one batch; a file larger than this is read the plain way.
  static constexpr std::size_t kBatchBytes = std::size_t{1} << 20;
  // The batches, recycled: at most this many bytes are held ahead.
  static constexpr std::size_t kBatches = 4;
  // A scan waiting for a batch gets it, before it is full, once it holds
  // this many bytes or files. Handed over file by file instead, the scan
  // only of real-like took 7 to 9 % longer (medians of 9 paired runs on two
  // processors).
  static constexpr std::size_t kHandOverBytes = kBatchBytes / 8;
  static constexpr std::size_t kHandOverFiles = 32;

  // Starts reading the tree whose root is `startDirectory` (an absolute
  // path, named as the scan's walk names its start). When the thread cannot
  // be started, every take answers false.
  explicit ReadAhead(std::string startDirectory);
  // Stops the thread (at the next file or listing) and waits for it.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Takes the next file read ahead. Gives true, with its whole content in
  // `bytes` (valid until the next take or the destructor), when that file is
  // `path` and was read whole; false when the caller must read `path` itself.
  // Waits while the next file is still being read.
  bool take(const std::string& path, std::string_view& bytes);

 private:
  struct FileRead {
    std::string path;
    std::size_t offset = 0;
    std::size_t size = 0;
    bool whole = false;  // else the scan reads it itself
  };
  struct Batch {
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
    std::vector<FileRead> files;
  };

  // The thread's body: the walk, and a read of each chosen file.
  void run();
  void readFile(std::string path);
  // Hands the batch being filled to the scan (under the lock).
  void publishLocked();
  // A batch to fill: a free one, a new one while fewer than kBatches exist,
  // else waits for the scan to give one back. Null once stopped.
  Batch* acquireBatch();
  // Stops the thread and waits for it; every later take answers false.
  void stop();

  const std::string startDirectory_;
  std::thread thread_;
  bool running_ = false;

  std::mutex mutex_;
  std::condition_variable scanWakes_;            // a batch is ready, or the walk ended
  std::condition_variable readerWakes_;          // a batch is free, or stop
  std::vector<std::unique_ptr<Batch>> batches_;  // every batch made
  std::vector<Batch*> free_;
  std::deque<Batch*> ready_;  // in walk order
  bool finished_ = false;     // the walk ended; nothing more becomes ready
  bool stopping_ = false;
  bool scanWaiting_ = false;

  Batch* filling_ = nullptr;  // the read-ahead thread's alone
  Batch* current_ = nullptr;  // the scan's alone
  std::size_t nextFile_ = 0;  // in current_
  ReadAheadFigures figures_;  // the scan's alone
};
