// Page collisions, found by sorting the pages' names instead of keeping a
// set of every name, so that a million pages need only one small record each.
#include "html/page_collisions.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ascii.h"
#include "catalogue/catalogue.h"
#include "catalogue/kind_lists.h"
#include "html/index_pages.h"
#include "html/page_names.h"

namespace {

// One entry page: the stem its file name is made from, the order in which it
// is written, and the record it belongs to.
struct Page {
  std::string_view stem;
  uint32_t order;
  uint32_t kindOrder;  // its kind's place in the writing order
  std::string_view kind;
  std::string_view name;
  SourceLocation source;
};

template <typename Entry>
void collectPages(const EntryList<Entry>& list, uint32_t kindOrder, std::string_view kind,
                  std::vector<Page>& pages) {
  for (const Entry* entry = list.head(); entry != nullptr; entry = entry->next) {
    pages.push_back({pageStemOf(*entry), static_cast<uint32_t>(pages.size()), kindOrder, kind, entry->name,
                     entry->source});
  }
}

// What each byte of a stem becomes in its page's file name, with ASCII
// letter case folded or not: looked up once per byte value instead of per
// byte of every comparison.
class NameBytes {
 public:
  explicit NameBytes(bool foldCase) {
    for (int value = 0; value < 256; ++value) {
      char byte = pageFileNameByte(static_cast<char>(value));
      bytes_[value] = static_cast<unsigned char>(foldCase ? foldAscii(byte) : byte);
    }
  }

  // Compares two stems as the page file names made from them (without the
  // ".html" all of them share).
  int compare(std::string_view a, std::string_view b) const {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
      unsigned char x = bytes_[static_cast<unsigned char>(a[i])];
      unsigned char y = bytes_[static_cast<unsigned char>(b[i])];
      if (x != y) {
        return x < y ? -1 : 1;
      }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }

 private:
  unsigned char bytes_[256];
};

// What a page collides with: its code, and the fixed page it shares its
// name with (an index into the fixed stems), -1 for none.
struct Collision {
  int code = -1;
  int fixedPage = -1;
};

// Marks in `found` (by writing order) the pages whose name equals, under
// `foldCase`, that of an earlier page or of a fixed page, unless marked
// already; `code` is the code they get.
void markCollisions(std::vector<Page>& pages, const std::vector<std::string_view>& fixedStems, bool foldCase,
                    DiagnosticCode code, std::vector<Collision>& found) {
  const NameBytes names(foldCase);
  std::sort(pages.begin(), pages.end(), [&names](const Page& a, const Page& b) {
    int order = names.compare(a.stem, b.stem);
    return order != 0 ? order < 0 : a.order < b.order;
  });
  for (std::size_t start = 0; start < pages.size();) {
    std::size_t end = start + 1;
    while (end < pages.size() && names.compare(pages[start].stem, pages[end].stem) == 0) {
      ++end;
    }
    int fixedPage = -1;
    for (std::size_t f = 0; f < fixedStems.size() && fixedPage < 0; ++f) {
      if (names.compare(pages[start].stem, fixedStems[f]) == 0) {
        fixedPage = static_cast<int>(f);
      }
    }
    // The first page of a group replaces nothing, unless a fixed page has its name.
    for (std::size_t i = fixedPage >= 0 ? start : start + 1; i < end; ++i) {
      Collision& mark = found[pages[i].order];
      if (mark.code < 0) {
        mark.code = static_cast<int>(code);
        mark.fixedPage = fixedPage;
      }
    }
    start = end;
  }
}

}  // namespace

std::vector<Diagnostic> pageCollisions(const Catalogue& catalogue) {
  std::vector<Page> pages;
  std::size_t count = 0;
  forEachKindList(catalogue, [&count](const auto& list, const RecordKindRow&) { count += list.size(); });
  pages.reserve(count);
  uint32_t kindOrder = 0;
  forEachKindList(catalogue, [&pages, &kindOrder](const auto& list, const RecordKindRow& row) {
    collectPages(list, kindOrder++, row.name, pages);
  });

  // The fixed pages' stems, in their writing order: their file names
  // without ".html". The main index comes before every entry page, each
  // kind's index after that kind's entry pages.
  std::vector<std::string_view> fixedNames;
  std::vector<std::string_view> fixedStems;
  auto stemOf = [](std::string_view fileName) {
    return fileName.substr(0, fileName.size() - kPageSuffix.size());
  };
  fixedNames.push_back(kMainIndexFileName);
  forEachKindList(catalogue, [&](const auto&, const RecordKindRow& row) {
    fixedNames.push_back(row.html.indexFileName);
  });
  for (std::string_view name : fixedNames) {
    fixedStems.push_back(stemOf(name));
  }

  std::vector<Collision> found(pages.size());
  markCollisions(pages, fixedStems, false, DiagnosticCode::PageCollision, found);
  markCollisions(pages, fixedStems, true, DiagnosticCode::PageCaseCollision, found);
  std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.order < b.order; });

  std::vector<Diagnostic> diagnostics;
  for (const Page& page : pages) {
    const Collision& collision = found[page.order];
    if (collision.code < 0) {
      continue;
    }
    auto code = static_cast<DiagnosticCode>(collision.code);
    std::string message = "the page " + pageFileName(page.stem) + " of this " + std::string(page.kind);
    if (code == DiagnosticCode::PageCaseCollision) {
      message +=
          " has the name of another page but for letter case; one replaces the other where case is not told "
          "apart";
    } else if (collision.fixedPage < 0) {
      message += " replaces a page of the same name written before it";
    } else {
      // Fixed page 0 is the main index; fixed page k the index of the kind
      // of order k - 1.
      const std::string index(fixedNames[static_cast<std::size_t>(collision.fixedPage)]);
      if (collision.fixedPage == 0 || static_cast<uint32_t>(collision.fixedPage - 1) < page.kindOrder) {
        message += " replaces the index page " + index + ", written before it";
      } else {
        message += " is replaced by the index page " + index + ", written after it";
      }
    }
    diagnostics.push_back(catalogue.diagnosticAt(code, std::string(page.name), message, page.source));
  }
  return diagnostics;
}
