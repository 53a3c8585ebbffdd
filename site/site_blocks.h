// The compact rows entries are shown in on the reference site's pages: a
// table per run of entries of one kind, a row per entry, the row's id the
// entry's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/kinds.h"

class SiteOutput;

// The header cells of a kind of row table: the first names the kind of
// its entries, the others follow.
struct RowColumns {
  std::string_view tableClass;  // "rows", or "rows code" where every cell is code
  RecordKind kind;              // its name, capitalised, heads the first column
  std::string_view header;      // the other cells of the header row
};

extern const RowColumns kFunctionColumns;
extern const RowColumns kEventColumns;
extern const RowColumns kVariableColumns;
extern const RowColumns kObjectColumns;
extern const RowColumns kDatablockColumns;
extern const RowColumns kFieldColumns;
extern const RowColumns kMethodColumns;
extern const RowColumns kCallbackColumns;        // a class's callbacks, on its page
extern const RowColumns kGlobalCallbackColumns;  // the global callbacks' listing

// How many columns a table of `columns` has.
std::size_t columnCount(const RowColumns& columns);

// The mark of a constant (Con::addConstant): a badge beside its name on the
// variables listing, and the word before its kind in search results.
inline constexpr std::string_view kConstantMark = "constant";

// The mark of an entry as siteMarkOf gives it: kConstantMark for a
// constant, empty for every other entry.
inline std::string_view siteMarkOf(const VariableEntry& entry) {
  return entry.details != nullptr && entry.details->isConstant ? kConstantMark : std::string_view();
}
template <typename Entry>
std::string_view siteMarkOf(const Entry&) {
  return {};
}

// The table the rows of a page go into, in a box of class "table-box" that
// scrolls it when it is wider than the page: `use` opens a table of
// `columns` (closing one of other columns first), `close` ends the open
// one, if any.
class RowTable {
 public:
  void use(std::string& out, const RowColumns& columns);
  void close(std::string& out);

 private:
  const RowColumns* open_ = nullptr;
};

// The row of a function, an event or a variable with the id `id`. The usage
// of a function or method read from a classic form with a doc is its doc's
// summary; a constant has its mark beside its name.
void appendFunctionRow(std::string& out, const SiteOutput& site, const FunctionEntry& entry,
                       const std::string& id);
void appendEventRow(std::string& out, const SiteOutput& site, const EventEntry& entry, const std::string& id);
void appendVariableRow(std::string& out, const SiteOutput& site, const VariableEntry& entry,
                       const std::string& id);

// The row of a class on its listing, its name linked to `page`.
void appendObjectRow(std::string& out, const SiteOutput& site, const ObjectEntry& entry,
                     const std::string& id, const std::string& page);
void appendDatablockRow(std::string& out, const SiteOutput& site, const DatablockEntry& entry,
                        const std::string& id, const std::string& page);

// The row of a field or a method with the id `id`, in a table whose cells
// are all code.
void appendFieldRow(std::string& out, const SiteOutput& site, const FieldEntry& field, const std::string& id);
// The same, the type linked to `typeHref` when that is not empty.
void appendLinkedFieldRow(std::string& out, const SiteOutput& site, const FieldEntry& field,
                          const std::string& id, std::string_view typeHref);
void appendMethodRow(std::string& out, const SiteOutput& site, const MethodEntry& method,
                     const std::string& id);

// The row of a callback as a member of its class, on the class's page, and
// of a global callback on its listing.
void appendCallbackRow(std::string& out, const SiteOutput& site, const CallbackEntry& callback,
                       const std::string& id);
void appendGlobalCallbackRow(std::string& out, const SiteOutput& site, const CallbackEntry& callback,
                             const std::string& id);
