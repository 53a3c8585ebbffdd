// Layout of the reference site.
#include "site/site_layout.h"

#include "catalogue/ascii.h"
#include "catalogue/page_names.h"
#include "site/site_text.h"

namespace {

// Class file stems are kept well below the file name limits of the systems.
constexpr std::size_t kLongStem = 100;
// Tested before each byte is appended, so the cut part can end slightly past it: 79 characters
// plus a three-character escape make 82.
constexpr std::size_t kCutStem = 80;

// 64-bit FNV-1a over the folded bytes. Names equal but for case therefore hash alike, and it is
// the number added by classFileName that tells them apart.
uint64_t foldedHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(foldAscii(c));
    hash *= 1099511628211ull;
  }
  return hash;
}

// Builds "functions-c-2.html" from "functions", 'c' and 2; a number of 0 leaves its part out. '#'
// is spelled "other" because a "#" in a link would start the fragment.
std::string pageName(std::string_view base, char initial, uint32_t number) {
  std::string name(base);
  name.push_back('-');
  if (initial == '#') {
    name.append("other");
  } else {
    name.push_back(initial);
  }
  if (number > 0) {
    name.push_back('-');
    name.append(std::to_string(number));
  }
  name.append(kPageSuffix);
  return name;
}

}  // namespace

char initialOf(std::string_view name) {
  return !name.empty() && isAsciiLetter(name[0]) ? foldAscii(name[0]) : '#';
}

// Drops one "$" at most and returns a view into the argument. A lone "$" gives an empty key, which
// falls under '#'.
std::string_view variableSortKey(std::string_view name) {
  if (!name.empty() && name[0] == '$') {
    name.remove_prefix(1);
  }
  return name;
}

bool sitesBefore(std::string_view a, std::string_view b) {
  const bool aLetter = initialOf(a) != '#';
  const bool bLetter = initialOf(b) != '#';
  // Exactly one of the two begins with a letter, and the other goes first. By bytes alone '['
  // would sort before the folded letters and '{' after them, splitting '#' into two runs, while
  // planListing needs one run per initial.
  if (aLetter != bLetter) {
    return bLetter;
  }
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto x = static_cast<unsigned char>(foldAscii(a[i]));
    const auto y = static_cast<unsigned char>(foldAscii(b[i]));
    if (x != y) {
      return x < y;
    }
  }
  // One is a prefix of the other: "alpha" comes before "alphabet". At equal length neither comes
  // first, which makes the tie that the stable sort leaves in list order.
  return a.size() < b.size();
}

ListingPlan planListing(std::string_view base, const std::vector<std::string_view>& names,
                        std::size_t limit) {
  ListingPlan plan;
  plan.hubFileName = std::string(base);
  plan.hubFileName.append(kPageSuffix);
  // Each pass takes one run of names with the same initial. The inner loop accepts at least the
  // name that set the initial, so `i` always moves on.
  for (std::size_t i = 0; i < names.size();) {
    ListingInitial initial;
    initial.initial = initialOf(names[i]);
    initial.first = i;
    while (i < names.size() && initialOf(names[i]) == initial.initial) {
      ++i;
    }
    initial.end = i;
    plan.initials.push_back(initial);
  }
  plan.split = names.size() > limit;
  // The single page takes the hub's file name and covers all positions, 0 to 0 when there are no
  // names. Every initial keeps its default firstPage of 0, which is that page.
  if (!plan.split) {
    ListingPage page;
    page.fileName = plan.hubFileName;
    page.end = names.size();
    plan.pages.push_back(page);
    for (ListingInitial& initial : plan.initials) {
      initial.pageCount = 1;
    }
    return plan;
  }
  for (ListingInitial& initial : plan.initials) {
    initial.firstPage = plan.pages.size();
    const std::size_t count = initial.end - initial.first;
    const bool numbered = count > limit;
    uint32_t number = 0;
    // With a limit of 10, an initial at positions 10 to 31 gives the pages 10-20, 20-30 and 30-31,
    // numbered 1 to 3. Exactly 10 entries stay on one unnumbered page. The limit must be above
    // zero for the loop to advance.
    for (std::size_t first = initial.first; first < initial.end; first += limit) {
      ListingPage page;
      page.initial = initial.initial;
      page.number = numbered ? ++number : 0;
      page.fileName = pageName(base, initial.initial, page.number);
      page.first = first;
      page.end = std::min(first + limit, initial.end);
      plan.pages.push_back(page);
    }
    initial.pageCount = plan.pages.size() - initial.firstPage;
  }
  return plan;
}

DuplicateCounter::Counts DuplicateCounter::next(std::string_view name) {
  // A name differing by more than case starts a new run and drops the old counts, so a name that
  // came back after another would count from 1 again.
  if (runCount_ == 0 || !equalFoldingAscii(runName_, name)) {
    runName_.assign(name);
    runCount_ = 0;
    exact_.clear();
  }
  Counts counts;
  counts.folded = ++runCount_;
  // Looks through the spellings of this run only: "Foo", "foo", "Foo" give exact counts of 1, 1, 2
  // and folded counts of 1, 2, 3.
  for (auto& [seen, count] : exact_) {
    if (seen == name) {
      counts.exact = ++count;
      return counts;
    }
  }
  exact_.emplace_back(std::string(name), 1);
  counts.exact = 1;
  return counts;
}

std::string entryId(std::string_view prefix, std::string_view name, uint32_t exactCount) {
  std::string id(prefix);
  appendIdForm(id, name);
  if (exactCount > 1) {
    id.append("--");
    id.append(std::to_string(exactCount));
  }
  return id;
}

std::string classFileName(std::string_view prefix, std::string_view name, uint32_t foldedCount) {
  std::string stem;
  appendIdForm(stem, name);
  // Measures the id form, not the name: 40 bytes that are each escaped to three characters make
  // 120 and are cut.
  if (stem.size() > kLongStem) {
    std::string cut;
    // Converts byte by byte, so that the cut falls between escapes and never inside one.
    for (char c : name) {
      if (cut.size() >= kCutStem) {
        break;
      }
      appendIdForm(cut, std::string_view(&c, 1));
    }
    cut.append("--");
    uint64_t hash = foldedHash(name);
    // Writes all 16 hex digits, highest first and in lower case.
    for (int shift = 60; shift >= 0; shift -= 4) {
      cut.push_back(foldAscii(kHexDigits[(hash >> shift) & 0xF]));
    }
    stem = cut;
  }
  std::string fileName(prefix);
  fileName.append(stem);
  if (foldedCount > 1) {
    fileName.append("--");
    fileName.append(std::to_string(foldedCount));
  }
  fileName.append(kPageSuffix);
  return fileName;
}
