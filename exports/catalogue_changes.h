// The comparison of an earlier catalogue.json with the run's own catalogue,
// as the run would write it: what was added, removed and changed in the
// console API.
#pragma once

#include <rapidjson/fwd.h>

#include <string>

#include "catalogue/api_changes.h"

class Catalogue;
struct RunSettings;

// The reason given for a file that is not a catalogue this program can read.
inline constexpr char kNotACatalogue[] = "not a catalogue of format 1";

// Compares two parsed catalogue documents, the earlier one `before`. A record
// is known by its list and its name (a class: "objects", "datablocks" or
// "events"; a function, variable, global callback or enumeration), a member
// by its class's name, its kind and its own name; the first of two records of
// one identity stands for it. Only the API members of each kind are compared,
// and only where both records have them. A member whose class has no
// namesake on the other side is neither added nor removed (its class is).
// Fills `out` but for comparedWith and returns true; returns false with
// `reason` kNotACatalogue when `before` is not a JSON object of format 1 (and
// leaves `out` as it was). A list that either document lacks counts as empty,
// and so does all of an `after` that is no object.
bool compareCatalogueDocuments(const rapidjson::Value& before, const rapidjson::Value& after, ApiChanges& out,
                               std::string& reason);

// The same for two catalogues given as their JSON texts; both buffers are
// parsed in place, and so changed. An `oldText` that is not JSON gives
// kNotACatalogue; a `newText` that is not compares as an empty catalogue.
bool compareCatalogueTexts(std::string& oldText, std::string& newText, ApiChanges& out, std::string& reason);

// Reads the file `path` (relative to the current directory) and compares it
// with the export of `catalogue`, built in memory as a document (not as its
// text). Returns false with the system's reason when the file cannot be read
// (a directory among them), or with kNotACatalogue.
bool compareWithCatalogueFile(const Catalogue& catalogue, const RunSettings& settings,
                              const std::string& path, ApiChanges& out, std::string& reason);
