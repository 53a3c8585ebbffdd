// The HTML writer's run order: the main index, then for each kind its entry
// pages followed by its index page.
#include "html/html_writer.h"

#include <type_traits>

#include "catalogue/catalogue.h"
#include "catalogue/kind_lists.h"
#include "html/entry_pages.h"
#include "html/index_pages.h"
#include "platform/console.h"
#include "platform/held_lines.h"
#include "platform/output_file.h"
#include "platform/write_queue.h"

namespace {

// Where the lines of the pages written early wait for their turn.
constexpr std::size_t kMainIndexLines = 0;
constexpr std::size_t kFunctionPageLines = 1;

constexpr char kMainIndexTitle[] = "Tomewright - Halcyne";

// Writes the entry pages of one kind from `first` on, then its index page,
// which is written also when the list is empty.
template <typename Entry>
void writeKind(const Catalogue& catalogue, const Entry* first, RecordKind kind) {
  if (first != nullptr) {
    writePage(*first);
  }
  writeKindIndex(catalogue, kind);
}

}  // namespace

void EarlyPages::markFirstFile() {
  if (!wroteAny()) {
    firstFile_ = outputFilesOpened();
  }
}

void EarlyPages::writeMainIndex() {
  markFirstFile();
  beginHeldLines(kMainIndexLines);
  ::writeMainIndex(kMainIndexTitle);
  endHeldLines();
  mainIndex_ = true;
}

void EarlyPages::writeFunctionPages(const EntryList<FunctionEntry>& functions) {
  const FunctionEntry* first = firstUnwritten(functions);
  if (first == nullptr) {
    return;
  }
  markFirstFile();
  if (head_ == nullptr) {
    head_ = first;
  }
  std::uint64_t count = 0;
  for (const FunctionEntry* page = first; page != nullptr; page = page->next) {
    ++count;
  }
  functionPages_ += count;
  last_ = functions.tail();
  beginHeldLines(kFunctionPageLines);
  queueTask(writeQueuedPages, this, count);
  endHeldLines();
}

void EarlyPages::writeQueuedPages(void* context, std::uint64_t count) {
  auto& pages = *static_cast<EarlyPages*>(context);
  // The `next` of the last page written was set before this task was
  // handed over.
  const FunctionEntry& first = pages.performedLast_ == nullptr ? *pages.head_ : *pages.performedLast_->next;
  pages.performedLast_ = &writePagesIn(pages.directory_, first, count);
}

bool writeHTML(const Catalogue& catalogue, const EarlyPages* early) {
  // The pages written early count as the site's first.
  const bool wroteEarly = early != nullptr && early->wroteAny();
  // The pages made on the writer thread take their numbers there: every one
  // is opened before the files below, which are counted after them.
  if (wroteEarly) {
    awaitQueuedWrites();
  }
  const std::uint64_t firstFile = wroteEarly ? early->firstFile() : outputFilesOpened();
  consoleLine("---Creating HTML Documentation---");
  consoleLine("Creating Index");
  if (early != nullptr && early->wroteMainIndex()) {
    releaseHeldLines(kMainIndexLines);
  } else {
    writeMainIndex(kMainIndexTitle);
  }
  forEachKindList(catalogue, [&](const auto& list, const RecordKindRow& row) {
    consoleLine(row.html.creatingLine);
    const auto* first = list.head();
    if constexpr (std::is_same_v<std::decay_t<decltype(list)>, EntryList<FunctionEntry>>) {
      if (early != nullptr) {
        releaseHeldLines(kFunctionPageLines);
        first = early->firstUnwritten(list);
      }
    }
    writeKind(catalogue, first, row.kind);
  });
  consoleLine("---------------------------------");
  return !outputFilesFailedSince(firstFile);
}
