// The writer thread: console lines, standard-error lines and output files
// handed, in the order they are made, to one thread that performs them in
// that same order, so that making the next page overlaps writing the last.
//
// Whoever hands a write over (the funnels in console.cpp, standard_error.cpp
// and output_file.cpp) goes on at once; it waits only when the queue holds
// its bound, and where it asks to (awaitQueuedWrites). The writer sleeps on
// a condition until enough writes wait or the producer waits for it, and
// wakes a waiting producer as it gives back room. Without the thread, or on
// the thread itself, every write is performed where it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_handle.h"

// The most bytes the queue holds (writes handed over and not yet performed,
// the one being performed included). A single write larger than that is
// taken only into an empty queue. The bound caps the memory the queue adds
// to a run (on the 100k tree peak RSS 39.0 MiB with it, 33.7 without the
// thread): the producer runs at most this far ahead of the writer.
constexpr std::size_t kWriteQueueBound = 4u << 20;

// One write handed to the writer thread. Each funnel fills the members it
// needs and names the function that performs it.
struct QueuedWrite {
  void (*perform)(QueuedWrite& write) = nullptr;
  // A line's text, or a run of a file's bytes.
  std::string bytes;

  // For the steps of an output file: its number (in the order files were
  // opened), whether it is created first and closed last, and where each of
  // its writes ends in `bytes` (one write per flush, as when performed where
  // they are made).
  std::uint64_t file = 0;
  bool create = false;
  bool close = false;
  std::string name;           // relative to `directory`
  DirectoryHandle directory;  // where the file is created
  const void* report = nullptr;
  std::vector<std::uint32_t> writeEnds;
  // For a task (queueTask): what it runs, on what.
  void (*task)(void* context, std::uint64_t count) = nullptr;
  void* context = nullptr;

  // True for a step of an output file.
  bool isFileStep() const { return create || close || !writeEnds.empty(); }

  // What this write keeps in memory while it waits.
  std::size_t heldBytes() const {
    return sizeof(QueuedWrite) + bytes.capacity() + name.capacity() +
           writeEnds.capacity() * sizeof(std::uint32_t);
  }
};

// True when writes made here go to the writer thread: it runs and this is
// not the thread itself.
bool writesQueued();

// Hands `write` over (after the one still being gathered, if any). Waits
// while the queue holds its bound.
void queueWrite(QueuedWrite&& write);

// The last write handed over, kept back so that more bytes of file `file`
// can join it: the one kept back when it is that file's, else a fresh one
// (the one kept back before is handed over first). Any other write handed
// over sends it on first, so the order stays.
QueuedWrite& gatheringWrite(std::uint64_t file);

// Hands over the write kept back, if any.
void sendGatheredWrite();

// Runs task(context, count) in its place among the writes: on the writer
// thread while writes are queued, else here at once. What the task writes
// there is performed at once, in its place. The task may read what was made
// before this call and nothing made after it; `context` must outlive it.
void queueTask(void (*task)(void* context, std::uint64_t count), void* context, std::uint64_t count);

// Returns once every write handed over so far has been performed.
void awaitQueuedWrites();

// Starts the writer thread; writes are queued from now on. Falls back to
// performing them where they are made when no thread can be started.
void startWriterThread(std::size_t bound = kWriteQueueBound);

// Performs everything queued, then ends the thread. Stopping it while an
// output file handed to it is still open is a programming error, caught by
// an assertion in debug builds; otherwise such a file is closed, discarded
// and reported as not written (abandonQueuedFiles).
void stopWriterThread();

// Counts the writer thread's starts: an output file whose steps went to one
// run of the thread cannot go on on another.
std::uint64_t writerThreadStarts();

// What the queue held, since the thread started.
struct WriteQueueFigures {
  std::size_t bound = 0;
  std::size_t mostHeld = 0;  // the most bytes it ever held
  std::uint64_t writes = 0;  // writes handed over
};
WriteQueueFigures writeQueueFigures();

// The writes themselves, performed at once where they are called: the
// writer thread's work, and the whole of it without the thread. Used by the
// funnels only.
void performConsoleLine(std::string_view text, std::string_view more);
// A console line made already, its line end included.
void performConsoleBytes(std::string_view line);
void performStandardErrorLine(std::string_view text);

// Called on the writer thread as it ends: closes and discards the output
// files still open there, each reported as not written. Implemented with
// the output files.
void abandonQueuedFiles();
