// The HTML writer: the main index, the five kind index pages and one page
// per entry, written into the current directory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/entries.h"
#include "catalogue/entry_list.h"
#include "platform/directory_handle.h"

class Catalogue;

// The pages the site begins with, the main index and the function pages,
// written ahead of their turn while the scan still runs. What their writing
// prints (each page's "Writing: " line, a failure's console and
// standard-error lines) is held back, and writeHTML prints it in its turn,
// so that the console and standard error read as if they were written
// there. Called on the thread that makes the run's writes; the main index
// goes where output files go then, the function pages into the directory
// set. The function pages are made where the writes are performed (on the
// writer thread, beside the scan), from records the scan no longer changes.
class EarlyPages {
 public:
  // The directory the function pages go into; set before the first.
  void setDirectory(const DirectoryHandle& in) { directory_ = in; }

  // Writes the main index.
  void writeMainIndex();

  // Writes the page of each function of `functions` after those written so
  // far, up to the list's tail. The caller vouches that none of those
  // records changes any more and that no function before them is removed.
  void writeFunctionPages(const EntryList<FunctionEntry>& functions);

  bool wroteMainIndex() const { return mainIndex_; }

  // How many function pages were written.
  std::size_t functionPages() const { return functionPages_; }

  // The first function of `functions` whose page was not written, null when
  // every one was.
  const FunctionEntry* firstUnwritten(const EntryList<FunctionEntry>& functions) const {
    return last_ == nullptr ? functions.head() : last_->next;
  }

  bool wroteAny() const { return mainIndex_ || functionPages_ > 0; }

  // The count of output files opened before the first page written.
  std::uint64_t firstFile() const { return firstFile_; }

 private:
  void markFirstFile();
  // Makes and writes the next `count` pages: a task among the writes.
  static void writeQueuedPages(void* pages, std::uint64_t count);

  bool mainIndex_ = false;
  const FunctionEntry* last_ = nullptr;  // the last function whose page was asked for
  std::size_t functionPages_ = 0;
  std::uint64_t firstFile_ = 0;
  DirectoryHandle directory_;
  const FunctionEntry* head_ = nullptr;  // the first function whose page is written
  // Where the pages are performed only: the last function written there.
  const FunctionEntry* performedLast_ = nullptr;
};

// Writes the whole site and its console lines: "index.html", then for
// functions, objects, datablocks, events and variables in turn the kind's
// entry pages and its index page. A page that fails does not stop the run.
// With `early`, the pages it wrote are not written again: their held lines
// are printed in their place. Returns false when any page could not be
// created or written.
bool writeHTML(const Catalogue& catalogue, const EarlyPages* early = nullptr);
