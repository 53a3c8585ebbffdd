// The HTML writer's run order: the main index, then for each kind its entry
// pages followed by its index page.
#include "html/html_writer.h"

#include "catalogue/catalogue.h"
#include "catalogue/kind_lists.h"
#include "html/entry_pages.h"
#include "html/index_pages.h"
#include "platform/console.h"
#include "platform/output_file.h"

namespace {

// Writes the entry pages of one kind, then its index page, which is written
// also when the list is empty.
template <typename Entry>
void writeKind(const Catalogue& catalogue, const EntryList<Entry>& list, RecordKind kind) {
  if (!list.empty()) {
    writePage(*list.head());
  }
  writeKindIndex(catalogue, kind);
}

}  // namespace

bool writeHTML(const Catalogue& catalogue) {
  consoleLine("---Creating HTML Documentation---");
  consoleLine("Creating Index");
  const std::uint64_t firstFile = outputFilesOpened();
  writeMainIndex("Tomewright - Halcyne");
  forEachKindList(catalogue, [&](const auto& list, const RecordKindRow& row) {
    consoleLine(row.html.creatingLine);
    writeKind(catalogue, list, row.kind);
  });
  consoleLine("---------------------------------");
  return !outputFilesFailedSince(firstFile);
}
