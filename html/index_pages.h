// The main index page and the five kind index pages.
#pragma once

#include <string_view>

#include "platform/output_file.h"

class Catalogue;

// The five kinds that have an index page, in the order the site writes them.
enum class IndexKind { Functions, Objects, Datablocks, Events, Variables };

// The file name of the main index page.
inline constexpr std::string_view kMainIndexFileName = "index.html";

// The file name of the index page of `kind`.
std::string_view kindIndexFileName(IndexKind kind);

// Writes the ten lines of the main index onto `out`, with `title` as the page
// title; it links the five kind index pages.
void writeMainIndexContent(OutputFile& out, std::string_view title);

// Creates "index.html" in the current directory and writes the main index
// into it. A file that cannot be created is skipped without a console line;
// a failed write prints "Outfile write failed: index.html". Returns false in
// both cases.
bool writeMainIndex(std::string_view title);

// Writes the index page of `kind` onto `out`: one link line per entry of the
// kind's list, in list order, each leading to the entry's page.
void writeKindIndexContent(OutputFile& out, const Catalogue& catalogue, IndexKind kind);

// Creates the kind's index page file ("functions.html", "objects.html",
// "datablocks.html", "events.html" or "vars.html") and writes it, with the
// same failure handling and result as `writeMainIndex`.
bool writeKindIndex(const Catalogue& catalogue, IndexKind kind);
