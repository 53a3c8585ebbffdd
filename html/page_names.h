// Page file names of entries and the link targets that lead to them.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/page_names.h"

// The file name of a page whose stem is `stem` on this system: the stem with
// every "/" and every "\" (and on Windows every ":") made "_", so that no
// page can land outside the current directory, followed by ".html".
std::string pageFileName(std::string_view stem);

// The byte a stem's byte becomes in a page file name on this system.
char pageFileNameByte(char c);

// The page file name of an entry: built from its `name`, or from a
// variable's `fileName`.
template <typename Entry>
std::string pageFileNameOf(const Entry& entry) {
  return pageFileName(pageStemOf(entry));
}

// `fileName` as an href value: every byte other than an ASCII letter, a digit
// or one of -._~!$'()*+,;=@ becomes "%" and two upper-case hexadecimal
// digits, so that any name leads to its own file.
std::string pageHref(std::string_view fileName);
