// The HTML writer's run order: the main index, then for each kind its entry
// pages followed by its index page.
#include "html/html_writer.h"

#include "catalogue/catalogue.h"
#include "html/entry_pages.h"
#include "html/index_pages.h"
#include "platform/console.h"

namespace {

// Writes the entry pages of one kind, then its index page, which is written
// also when the list is empty.
template <typename Entry>
bool writeKind(const Catalogue& catalogue, const EntryList<Entry>& list, IndexKind kind) {
  bool ok = true;
  if (!list.empty()) {
    ok = writePage(*list.head());
  }
  return writeKindIndex(catalogue, kind) && ok;
}

}  // namespace

bool writeHTML(const Catalogue& catalogue) {
  consoleLine("---Creating HTML Documentation---");
  consoleLine("Creating Index");
  bool ok = writeMainIndex("Tomewright - Halcyne");
  consoleLine("Creating Console Functions");
  ok = writeKind(catalogue, catalogue.functions, IndexKind::Functions) && ok;
  consoleLine("Creating Console Objects");
  ok = writeKind(catalogue, catalogue.objects, IndexKind::Objects) && ok;
  consoleLine("Creating Console Datablocks");
  ok = writeKind(catalogue, catalogue.datablocks, IndexKind::Datablocks) && ok;
  consoleLine("Creating Console Events");
  ok = writeKind(catalogue, catalogue.events, IndexKind::Events) && ok;
  consoleLine("Creating Console Variables");
  ok = writeKind(catalogue, catalogue.variables, IndexKind::Variables) && ok;
  consoleLine("---------------------------------");
  return ok;
}
