// The catalogue as one JSON document, "catalogue.json", for tools and
// scripts: every record with its page and source, and every diagnostic.
#pragma once

#include <rapidjson/fwd.h>

class Catalogue;
struct RunSettings;
class OutputFile;

// The export's file name in the output directory.
inline constexpr char kCatalogueJsonFileName[] = "catalogue.json";

// Writes the export of `catalogue` to `out`: an object whose keys are, in
// this order, "format" ("tomewright-catalogue"), "version" (1), "generator"
// ("tomewright " and the program's version), "root" (the scan root),
// "functions", "objects", "datablocks", "events", "variables", "callbacks"
// (the global ones, only when the newer forms are read) and "diagnostics",
// each list in catalogue order with an object's and a datablock's fields
// and methods (and callbacks, when the newer forms are read) inside it. A
// record that the newer forms tell more of carries "doc" and "summary",
// "parameters", "form", "static" or "group" after its other members, each
// only where it is known. Texts are the stored bytes with
// each byte of an invalid UTF-8 sequence made U+FFFD; counts and line numbers
// are JSON integers. One line without blanks, ended by "\n" on every
// platform. Streamed: what is written goes to `out` in chunks, and no tree
// of the document is built.
void writeCatalogueDocument(const Catalogue& catalogue, const RunSettings& settings, OutputFile& out);

// Builds the export of `catalogue` as a document in memory, without its
// text: the same members in the same order, each text repaired as the
// export repairs it and copied into `document`'s allocator. Equal (as
// rapidjson compares values) to the parse of what writeCatalogueDocument
// writes.
void buildCatalogueDocument(const Catalogue& catalogue, const RunSettings& settings,
                            rapidjson::Document& document);

// Prints "Writing catalogue.json", then creates or truncates catalogue.json
// in the current directory and writes the export into it. A file that
// cannot be created prints "Outfile creation failed"; one whose writing,
// flushing or closing failed prints "Outfile write failed: catalogue.json".
// Returns false in either case, true otherwise.
bool writeJSON(const Catalogue& catalogue, const RunSettings& settings);
