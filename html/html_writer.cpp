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
  beginHeldLines(kFunctionPageLines);
  writePagesUpTo(*first, nullptr);
  endHeldLines();
  for (const FunctionEntry* page = first; page != nullptr; page = page->next) {
    ++functionPages_;
  }
  last_ = functions.tail();
}

bool writeHTML(const Catalogue& catalogue, const EarlyPages* early) {
  // The pages written early count as the site's first.
  const std::uint64_t firstFile =
      early != nullptr && early->wroteAny() ? early->firstFile() : outputFilesOpened();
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
