// The search index of the reference site: every record a reader can search
// for, with the page and the place on it where the record is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/output_file.h"

// What the search index calls each kind of record; the script shows the
// same words in this order.
enum class RecordKind { Function = 0, Object, Datablock, Event, Variable, Field, Method };

// The script "search-index.js": one call of twSearchIndex with the records
// ("e": name, Class::member or 0, kind, page, id, file, line), then the
// page file names ("p") and source files ("f") they refer to. Records are
// handed to the file in pieces as they come, so the index never waits
// whole in memory.
class SearchIndex {
 public:
  // Creates the script at `path`; false when it cannot be created, and
  // every later call then does nothing.
  bool open(const std::string& path);

  // Writes the script into *sink instead of a file.
  void openMemory(std::string* sink);

  // Numbers the page `fileName` for the records that follow.
  uint32_t addPage(const std::string& fileName);

  // One record: `qualified` is empty for a record that is no member; `id`
  // is empty for the top of the page; a source file outside the
  // catalogue's table is written as none (-1).
  void add(std::string_view name, std::string_view qualified, RecordKind kind, uint32_t page,
           std::string_view id, const SourceLocation& source, std::size_t fileCount);

  // Writes the tables and closes the script; false when it was not created
  // or not written.
  bool finish(const Catalogue& catalogue);

 private:
  void start();
  void flushIfLarge();

  OutputFile out_;
  bool opened_ = false;
  std::string buffer_;
  std::size_t records_ = 0;
  std::vector<std::string> pages_;
};
