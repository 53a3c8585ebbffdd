// The main index page and the five kind index pages.
#pragma once

#include <string_view>

#include "catalogue/kinds.h"
#include "platform/output_file.h"

class Catalogue;

// The file name of the main index page.
inline constexpr std::string_view kMainIndexFileName = "index.html";

// Writes the ten lines of the main index onto `out`, with `title` as the page
// title; it links the index page of every kind that has one, in the kinds'
// order.
void writeMainIndexContent(OutputFile& out, std::string_view title);

// Creates "index.html" in the current directory and writes the main index
// into it. A file that cannot be created is skipped without a console line;
// a failed write prints "Outfile write failed: index.html"
// (outputFilesFailedSince tells either).
void writeMainIndex(std::string_view title);

// Writes the index page of `kind` onto `out`: one link line per entry of the
// kind's list, in list order, each leading to the entry's page. `kind` is a
// kind with a list of its own.
void writeKindIndexContent(OutputFile& out, const Catalogue& catalogue, RecordKind kind);

// Creates the kind's index page file (its row's indexFileName:
// "functions.html", "objects.html", "datablocks.html", "events.html" or
// "vars.html") and writes it, with the same failure handling as
// `writeMainIndex`.
void writeKindIndex(const Catalogue& catalogue, RecordKind kind);
