// The file names of entry pages: what both the site and the exports call an
// entry's page.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/entries.h"

// Every entry page's file name ends in this.
inline constexpr std::string_view kPageSuffix = ".html";

// The stem an entry's page file name is made from: its name, or a variable's
// file name.
template <typename Entry>
std::string_view pageStemOf(const Entry& entry) {
  return entry.name;
}
inline std::string_view pageStemOf(const VariableEntry& entry) { return entry.fileName; }

// The byte a stem's byte `c` becomes in the file name: "_" for a byte that
// `leadsOut` says would lead out of a file name (a separator, on some systems
// also ":"), `c` itself otherwise.
inline char pageFileNameByte(char c, bool (*leadsOut)(char)) { return leadsOut(c) ? '_' : c; }

// The file name of a page whose stem is `stem`: each byte as pageFileNameByte
// makes it, then ".html".
std::string pageFileName(std::string_view stem, bool (*leadsOut)(char));
