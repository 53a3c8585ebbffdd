// The search index of the reference site: every record a reader can search
// for, with the page and the place on it where the record is shown, cut
// into pieces by the first character of what a search can begin with, so
// that a search loads only the piece of its query's first character before
// it shows the names that equal or begin with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/kinds.h"
#include "platform/output_file.h"

// A record's kind goes into the index as its number; the search script
// shows the kind rows' names by number, and after them these, which are no
// record kinds: an enumeration and one of its values.
inline constexpr std::string_view kSearchOnlyKinds[] = {"enum", "enumerator"};
inline constexpr std::size_t kEnumSearchKind = kRecordKindCount;
inline constexpr std::size_t kEnumeratorSearchKind = kRecordKindCount + 1;

// The first characters, folded, that have a piece of their own; every
// other first character (and an empty text) shares the last piece.
inline constexpr std::string_view kSearchPieceKeys = "0123456789abcdefghijklmnopqrstuvwxyz_$";
inline constexpr std::size_t kSearchPieceCount = kSearchPieceKeys.size() + 1;

// The piece a text that begins like `text` belongs to.
std::size_t searchPieceOf(std::string_view text);

// The file name of piece `piece`: "search-index-" and the hexadecimal code
// of its key ("61" for "a"), or "other" for the last, then ".js".
std::string searchPieceFileName(std::size_t piece);

// The scripts of the index, each one call with its data as JSON in a
// single-quoted string (which a browser reads faster than the same data as
// script). "search-index.js" calls twSearchIndex with the page file names
// ("p") and source files ("f") the records refer to. Each piece calls
// twSearchPiece with its name (the key's code or "other") and its records:
// name, Class::member or 0, kind, page, id, file, line, and a last 1 on the
// copy of a member kept in the piece of its Class::member because its name
// begins otherwise; a record with a summary or a mark ends, in its own
// piece only, with 0 and the summary (empty when it has none) instead, then
// its mark when it has one ("constant", which the script shows before the
// kind). The records are handed to their files in pieces as
// they come, so the index never waits whole in memory.
class SearchIndex {
 public:
  // Opens `out` for the file `fileName` of the index; false when it cannot.
  using Opener = std::function<bool(OutputFile& out, const std::string& fileName)>;

  // Opens the tables' script and every piece through `opener`. A file that
  // cannot be opened gets nothing, and fails `finish`.
  void open(const Opener& opener);

  // Numbers the page `fileName` for the records that follow.
  uint32_t addPage(const std::string& fileName);

  // One record: `qualified` is empty for a record that is no member; `id`
  // is empty for the top of the page; a source file outside the
  // catalogue's table is written as none (-1); an empty `summary` or `mark`
  // is none.
  void add(std::string_view name, std::string_view qualified, std::size_t kind, uint32_t page,
           std::string_view id, const SourceLocation& source, std::size_t fileCount,
           std::string_view summary = {}, std::string_view mark = {});
  void add(std::string_view name, std::string_view qualified, RecordKind kind, uint32_t page,
           std::string_view id, const SourceLocation& source, std::size_t fileCount,
           std::string_view summary = {}, std::string_view mark = {}) {
    add(name, qualified, static_cast<std::size_t>(kind), page, id, source, fileCount, summary, mark);
  }

  // Writes the tables, ends every piece and closes the files; false when
  // one was not opened (whether they were written is told by
  // outputFilesFailedSince).
  bool finish(const Catalogue& catalogue);

 private:
  struct Piece {
    OutputFile out;
    bool opened = false;
    std::size_t records = 0;
    std::string buffer;
  };
  void append(Piece& piece, std::string_view record, bool guest);

  OutputFile tables_;
  bool tablesOpened_ = false;
  bool opened_ = false;
  std::vector<Piece> pieces_;
  std::vector<std::string> pages_;
  std::string record_;
};
