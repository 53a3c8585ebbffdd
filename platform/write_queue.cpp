// The writer thread and its bounded queue.
#include "platform/write_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/file_io.h"

namespace {

// A gathered write goes on once it holds this many bytes.
constexpr std::size_t kGatherBytes = 64u << 10;
// The sleeping writer is woken once this much is waiting, or after
// kWriterNap whatever is waiting: a few lines made while it sleeps
// need no wake-up of their own, and still appear within a moment.
constexpr std::size_t kWakeBytes = 64u << 10;
constexpr std::size_t kWakeWrites = 64;
constexpr std::chrono::milliseconds kWriterNap(5);
// While performing, the writer gives back room every so many bytes.
constexpr std::size_t kReleaseBytes = 256u << 10;
// Performed writes kept for reuse, and the largest buffer worth keeping.
constexpr std::size_t kMostSpares = 1024;
constexpr std::size_t kLargestSpareBuffer = 128u << 10;

thread_local bool onWriterThread = false;

class WriteQueue {
 public:
  void start(std::size_t bound) {
    bound_ = bound;
    mostHeld_ = 0;
    handedOver_ = 0;
    performed_ = 0;
    held_ = 0;
    stopping_ = false;
    spares_.clear();
    spareBytes_ = 0;
    stash_.clear();
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      // No thread: the writes are performed where they are made.
      return;
    }
    running_.store(true, std::memory_order_release);
  }

  void stop() {
    if (!running()) {
      return;
    }
    await();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    writerWake_.notify_one();
    thread_.join();
    running_.store(false, std::memory_order_release);
  }

  bool running() const { return running_.load(std::memory_order_acquire); }

  void push(QueuedWrite&& write) {
    sendGathered();
    hand(std::move(write));
  }

  QueuedWrite& gathering(std::uint64_t file) {
    if (gathering_ && gathered_.file == file && !gathered_.close && gathered_.bytes.size() < kGatherBytes) {
      return gathered_;
    }
    sendGathered();
    gathering_ = true;
    gathered_ = spare();
    gathered_.file = file;
    return gathered_;
  }

  void sendGathered() {
    if (!gathering_) {
      return;
    }
    gathering_ = false;
    hand(std::move(gathered_));
  }

  QueuedWrite spare() {
    if (stash_.empty()) {
      return QueuedWrite();
    }
    QueuedWrite write = std::move(stash_.back());
    stash_.pop_back();
    return write;
  }

  void await() {
    sendGathered();
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t target = handedOver_;
    if (performed_ >= target) {
      return;
    }
    writerWake_.notify_one();
    producerWaiting_ = true;
    producerWake_.wait(lock, [&] { return performed_ >= target; });
    producerWaiting_ = false;
  }

  void awaitFiles() {
    if (gathering_ || filesToPerform_.load(std::memory_order_acquire) > 0) {
      await();
    }
  }

  WriteQueueFigures figures() {
    std::lock_guard<std::mutex> lock(mutex_);
    WriteQueueFigures figures;
    figures.bound = bound_;
    figures.mostHeld = mostHeld_;
    figures.writes = handedOver_;
    return figures;
  }

 private:
  void hand(QueuedWrite&& write) {
    const std::size_t size = write.heldBytes();
    const bool fileStep = write.isFileStep();
    std::unique_lock<std::mutex> lock(mutex_);
    if (held_ > 0 && held_ + size > bound_) {
      // Full: wait until the writer has made room for this write and some
      // more, so that a full queue is not refilled one write at a time.
      const std::size_t room = std::min(bound_ - std::min(size, bound_), bound_ / 2);
      writerWake_.notify_one();
      producerWaiting_ = true;
      producerWake_.wait(lock, [&] { return held_ == 0 || held_ <= room; });
      producerWaiting_ = false;
    }
    if (fileStep) {
      filesToPerform_.fetch_add(1, std::memory_order_relaxed);
    }
    writes_.push_back(std::move(write));
    held_ += size;
    mostHeld_ = std::max(mostHeld_, held_);
    ++handedOver_;
    if (stash_.empty()) {
      stash_.swap(spares_);
      spareBytes_ = 0;
    }
    if (writerSleeping_ && (held_ >= kWakeBytes || writes_.size() >= kWakeWrites)) {
      writerSleeping_ = false;
      writerWake_.notify_one();
    }
  }

  // Gives back the room of writes performed, and the writes themselves for
  // reuse, and wakes a waiting producer.
  void release(std::size_t bytes, std::uint64_t count, std::size_t files, std::vector<QueuedWrite>& done) {
    filesToPerform_.fetch_sub(files, std::memory_order_release);
    std::lock_guard<std::mutex> lock(mutex_);
    held_ -= bytes;
    performed_ += count;
    for (QueuedWrite& write : done) {
      const std::size_t size = write.heldBytes();
      if (spares_.size() >= kMostSpares || spareBytes_ + size > bound_ / 2) {
        break;
      }
      spareBytes_ += size;
      spares_.push_back(std::move(write));
    }
    done.clear();
    if (producerWaiting_) {
      producerWake_.notify_one();
    }
  }

  void run() {
    onWriterThread = true;
    prepareWriterThread();
    std::deque<QueuedWrite> batch;
    std::vector<QueuedWrite> done;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (writes_.empty()) {
        if (stopping_) {
          return;
        }
        writerSleeping_ = true;
        writerWake_.wait_for(lock, kWriterNap);
        writerSleeping_ = false;
        continue;
      }
      batch.swap(writes_);
      lock.unlock();
      std::size_t bytes = 0;
      std::uint64_t count = 0;
      std::size_t files = 0;
      for (QueuedWrite& write : batch) {
        const std::size_t size = write.heldBytes();
        const bool fileStep = write.isFileStep();
        write.perform(write);
        if (write.bytes.capacity() <= kLargestSpareBuffer &&
            write.writeEnds.capacity() <= kLargestSpareBuffer) {
          write.clear();
          done.push_back(std::move(write));
        } else {
          // What the write held goes before its room is given back.
          write = QueuedWrite();
        }
        bytes += size;
        ++count;
        files += fileStep ? 1 : 0;
        if (bytes >= kReleaseBytes) {
          release(bytes, count, files, done);
          bytes = 0;
          count = 0;
          files = 0;
        }
      }
      batch.clear();
      release(bytes, count, files, done);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable writerWake_;
  std::condition_variable producerWake_;
  std::deque<QueuedWrite> writes_;   // guarded by mutex_, as are the members below up to thread_
  std::vector<QueuedWrite> spares_;  // performed, emptied, for reuse
  std::size_t spareBytes_ = 0;       // what they hold, at most half the bound
  std::size_t bound_ = kWriteQueueBound;
  std::size_t held_ = 0;
  std::size_t mostHeld_ = 0;
  std::uint64_t handedOver_ = 0;
  std::uint64_t performed_ = 0;
  bool writerSleeping_ = false;
  bool producerWaiting_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::atomic<bool> running_{false};
  // File steps handed over and not yet performed.
  std::atomic<std::size_t> filesToPerform_{0};
  // The producer's own: the write kept back for more of a file's bytes, and
  // spare writes taken from the writer's.
  bool gathering_ = false;
  QueuedWrite gathered_;
  std::vector<QueuedWrite> stash_;
};

WriteQueue& theQueue() {
  static WriteQueue queue;
  return queue;
}

}  // namespace

bool writesQueued() { return !onWriterThread && theQueue().running(); }

QueuedWrite spareWrite() { return theQueue().spare(); }

void queueWrite(QueuedWrite&& write) { theQueue().push(std::move(write)); }

QueuedWrite& gatheringWrite(std::uint64_t file) { return theQueue().gathering(file); }

void sendGatheredWrite() { theQueue().sendGathered(); }

void awaitQueuedWrites() {
  if (writesQueued()) {
    theQueue().await();
  }
}

void awaitQueuedFiles() {
  if (writesQueued()) {
    theQueue().awaitFiles();
  }
}

void startWriterThread(std::size_t bound) {
  if (!theQueue().running()) {
    theQueue().start(bound);
  }
}

void stopWriterThread() { theQueue().stop(); }

WriteQueueFigures writeQueueFigures() { return theQueue().figures(); }
