// The writer thread and its bounded queue.
#include "platform/write_queue.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// A gathered write goes on once it holds this many bytes, so that a large
// file travels in pieces the writer can start on while the rest is made:
// gathering each file whole instead, the full run on the 100k tree took
// 1.01 times as long with a peak RSS of 46.8 MiB against 41.2 (farm-bench
// --vs, 9 pairs, 2 processors).
constexpr std::size_t kGatherBytes = 64u << 10;

// The sleeping writer is woken once this many writes or bytes wait (or
// when the producer waits for it), not at every push: against the program
// before, the full run on the real-like tree took 1.45 times as long when
// every push woke it (a wake-up and a sleep per console line), 1.17 times
// with these, and 1.14 times with every write inline (farm-bench --vs, 15
// pairs, 2 processors; the rest is the rename of every file).
constexpr std::size_t kWakeWrites = 64;
constexpr std::size_t kWakeBytes = 64u << 10;
// While performing, the writer gives back room every so many bytes, not at
// every write, so that it takes the lock a few times a batch.
constexpr std::size_t kReleaseBytes = 256u << 10;

thread_local bool onWriterThread = false;

class WriteQueue {
 public:
  void start(std::size_t bound) {
    starts_.fetch_add(1, std::memory_order_acq_rel);
    bound_ = bound;
    openFiles_ = 0;
    mostHeld_ = 0;
    handedOver_ = 0;
    performed_ = 0;
    held_ = 0;
    stopping_ = false;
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
    assert(openFiles_ == 0 && "the writer thread is stopped with an output file still open");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    writerWake_.notify_one();
    thread_.join();
    running_.store(false, std::memory_order_release);
  }

  bool running() const { return running_.load(std::memory_order_acquire); }

  std::uint64_t starts() const { return starts_.load(std::memory_order_acquire); }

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
    gathered_ = QueuedWrite();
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

  void await() {
    sendGathered();
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t target = handedOver_;
    writerWake_.notify_one();
    producerWaiting_ = true;
    producerWake_.wait(lock, [&] { return performed_ >= target; });
    producerWaiting_ = false;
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
    std::unique_lock<std::mutex> lock(mutex_);
    if (held_ > 0 && held_ + size > bound_) {
      // Full: wait until the writer has made room for this write and up to
      // half the bound more, so that a full queue is not refilled one write
      // at a time. A write larger than the bound goes into an empty queue.
      const std::size_t room = std::min(bound_ - std::min(size, bound_), bound_ / 2);
      writerWake_.notify_one();
      producerWaiting_ = true;
      producerWake_.wait(lock, [&] { return held_ == 0 || held_ <= room; });
      producerWaiting_ = false;
    }
    if (write.isFileStep()) {
      openFiles_ += write.create ? 1 : 0;
      openFiles_ -= write.close ? 1 : 0;
    }
    writes_.push_back(std::move(write));
    held_ += size;
    mostHeld_ = std::max(mostHeld_, held_);
    ++handedOver_;
    if (writerWaiting_ && (writes_.size() >= kWakeWrites || held_ >= kWakeBytes)) {
      writerWake_.notify_one();
    }
  }

  // Gives back the room of `count` performed writes holding `bytes`, and
  // wakes the producer when it waits.
  void release(std::unique_lock<std::mutex>& lock, std::size_t& bytes, std::uint64_t& count) {
    lock.lock();
    held_ -= bytes;
    performed_ += count;
    const bool wake = producerWaiting_;
    lock.unlock();
    if (wake) {
      producerWake_.notify_one();
    }
    bytes = 0;
    count = 0;
  }

  void run() {
    onWriterThread = true;
    std::deque<QueuedWrite> batch;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      writerWaiting_ = true;
      writerWake_.wait(lock, [&] { return !writes_.empty() || stopping_; });
      writerWaiting_ = false;
      if (writes_.empty()) {
        lock.unlock();
        abandonQueuedFiles();
        return;
      }
      batch.swap(writes_);
      lock.unlock();
      std::size_t bytes = 0;
      std::uint64_t count = 0;
      for (QueuedWrite& write : batch) {
        bytes += write.heldBytes();
        ++count;
        write.perform(write);
        // What the write held goes before its room is given back.
        write = QueuedWrite();
        // A producer waiting for room gets it as it comes.
        if (bytes >= kReleaseBytes) {
          release(lock, bytes, count);
        }
      }
      batch.clear();
      release(lock, bytes, count);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable writerWake_;    // a write was handed over, or the thread is to stop
  std::condition_variable producerWake_;  // a write was performed
  std::deque<QueuedWrite> writes_;        // guarded by mutex_, as are the members below up to thread_
  std::size_t bound_ = kWriteQueueBound;
  std::size_t held_ = 0;
  std::size_t mostHeld_ = 0;
  std::uint64_t handedOver_ = 0;
  std::uint64_t performed_ = 0;
  bool writerWaiting_ = false;
  bool producerWaiting_ = false;
  std::size_t openFiles_ = 0;  // created and not yet closed, by the steps handed over
  bool stopping_ = false;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<std::uint64_t> starts_{0};
  // The producer's own: the write kept back for more of a file's bytes.
  bool gathering_ = false;
  QueuedWrite gathered_;
};

WriteQueue& theQueue() {
  static WriteQueue queue;
  return queue;
}

}  // namespace

bool writesQueued() { return !onWriterThread && theQueue().running(); }

void queueWrite(QueuedWrite&& write) { theQueue().push(std::move(write)); }

QueuedWrite& gatheringWrite(std::uint64_t file) { return theQueue().gathering(file); }

void sendGatheredWrite() { theQueue().sendGathered(); }

void queueTask(void (*task)(void* context, std::uint64_t count), void* context, std::uint64_t count) {
  if (!writesQueued()) {
    task(context, count);
    return;
  }
  QueuedWrite write;
  write.perform = [](QueuedWrite& queued) { queued.task(queued.context, queued.file); };
  write.task = task;
  write.context = context;
  write.file = count;
  queueWrite(std::move(write));
}

void awaitQueuedWrites() {
  if (writesQueued()) {
    theQueue().await();
  }
}

void startWriterThread(std::size_t bound) {
  if (!theQueue().running()) {
    theQueue().start(bound);
  }
}

void stopWriterThread() { theQueue().stop(); }

WriteQueueFigures writeQueueFigures() { return theQueue().figures(); }

std::uint64_t writerThreadStarts() { return theQueue().starts(); }
