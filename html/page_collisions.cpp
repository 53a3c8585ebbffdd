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
  std::string_view kind;
  std::string_view name;
  SourceLocation source;
};

template <typename Entry>
void collectPages(const EntryList<Entry>& list, std::string_view kind, std::vector<Page>& pages) {
  for (const Entry* entry = list.head(); entry != nullptr; entry = entry->next) {
    pages.push_back(
        {pageStemOf(*entry), static_cast<uint32_t>(pages.size()), kind, entry->name, entry->source});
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

// Marks in `found` (by writing order) the pages whose name equals, under
// `foldCase`, that of an earlier page or of a fixed page, unless marked
// already; `code` is the code they get.
void markCollisions(std::vector<Page>& pages, const std::vector<std::string_view>& fixedStems, bool foldCase,
                    DiagnosticCode code, std::vector<int>& found) {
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
    bool fixed = false;
    for (std::string_view stem : fixedStems) {
      fixed = fixed || names.compare(pages[start].stem, stem) == 0;
    }
    // The first page of a group replaces nothing, unless a fixed page has its name.
    for (std::size_t i = fixed ? start : start + 1; i < end; ++i) {
      int& mark = found[pages[i].order];
      if (mark < 0) {
        mark = static_cast<int>(code);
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
  forEachKindList(catalogue, [&pages](const auto& list, const RecordKindRow& row) {
    collectPages(list, row.name, pages);
  });

  // The fixed pages' stems: their file names without ".html".
  std::vector<std::string_view> fixedStems;
  auto stemOf = [](std::string_view fileName) {
    return fileName.substr(0, fileName.size() - kPageSuffix.size());
  };
  fixedStems.push_back(stemOf(kMainIndexFileName));
  forEachKindList(catalogue, [&](const auto&, const RecordKindRow& row) {
    fixedStems.push_back(stemOf(row.html.indexFileName));
  });

  std::vector<int> found(pages.size(), -1);
  markCollisions(pages, fixedStems, false, DiagnosticCode::PageCollision, found);
  markCollisions(pages, fixedStems, true, DiagnosticCode::PageCaseCollision, found);
  std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.order < b.order; });

  std::vector<Diagnostic> diagnostics;
  for (const Page& page : pages) {
    if (found[page.order] < 0) {
      continue;
    }
    auto code = static_cast<DiagnosticCode>(found[page.order]);
    std::string what = "the page " + pageFileName(page.stem) + " of this " + std::string(page.kind);
    diagnostics.push_back(catalogue.diagnosticAt(
        code, std::string(page.name),
        code == DiagnosticCode::PageCollision
            ? what + " replaces a page of the same name written before it, or is replaced by an index page"
            : what +
                  " has the name of another page but for letter case; one replaces the other where case is "
                  "not told apart",
        page.source));
  }
  return diagnostics;
}
