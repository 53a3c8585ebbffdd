// Reading a written reference site back for tests.
#include "tests/support/site_check.h"

#include <filesystem>
#include <set>

#include "site/site_search_index.h"
#include "tests/support/test_util.h"

namespace site_check {

namespace {

void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// A small reader of the index script's JSON-like arrays.
class IndexReader {
 public:
  // Keeps a reference, not a copy, so `text` must outlive the reader.
  explicit IndexReader(const std::string& text) : text_(text) {}

  // Steps over `literal` only when all of it comes next. On a mismatch just blanks have been
  // passed, so the caller can try another form at the same place. An empty literal always matches.
  bool expect(const std::string& literal) {
    skipSpace();
    if (text_.compare(at_, literal.size(), literal) != 0) {
      return false;
    }
    at_ += literal.size();
    return true;
  }

  // Leaves `c` unread; false at the end of the text.
  bool peek(char c) {
    skipSpace();
    return at_ < text_.size() && text_[at_] == c;
  }

  bool string(std::string& out) {
    out.clear();
    if (!expect("\"")) {
      return false;
    }
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) {
        return false;
      }
      char escaped = text_[at_++];
      if (escaped == 'u') {
        if (at_ + 4 > text_.size()) {
          return false;
        }
        appendUtf8(out, static_cast<uint32_t>(std::stoul(text_.substr(at_, 4), nullptr, 16)));
        at_ += 4;
      } else {
        out.push_back(escaped);
      }
    }
    return expect("\"");
  }

  // 24 characters hold any signed 64-bit value, and the slice spares copying the whole rest of the
  // text for each number. std::stol throws when no number stands there or it does not fit; both
  // become false, with the number left unread.
  bool number(long& out) {
    skipSpace();
    std::size_t used = 0;
    try {
      out = std::stol(text_.substr(at_, 24), &used);
    } catch (...) {
      return false;
    }
    at_ += used;
    return true;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) {
      ++at_;
    }
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

// The JSON of a script that is one call `opening` + '...' + `closing`,
// its single-quoted string's escapes undone; false when it is not.
bool quotedJson(const std::string& script, const std::string& opening, const std::string& closing,
                std::string& json) {
  // The length test comes before the indexing it protects. Its 2 counts both quotes, so one quote
  // cannot pass as the opening and the closing one.
  if (script.compare(0, opening.size(), opening) != 0 ||
      script.size() < opening.size() + closing.size() + 2 || script[opening.size()] != '\'' ||
      script.compare(script.size() - closing.size(), closing.size(), closing) != 0 ||
      script[script.size() - closing.size() - 1] != '\'') {
    return false;
  }
  json.clear();
  const std::size_t end = script.size() - closing.size() - 1;
  for (std::size_t i = opening.size() + 1; i < end; ++i) {
    char c = script[i];
    // A bare quote would end the script's string early, so the script would not be one call with
    // one string.
    if (c == '\'') {
      return false;
    }
    if (c == '\\') {
      // A backslash right before the closing quote would escape that quote and leave the string
      // open.
      if (++i >= end) {
        return false;
      }
      // This undoes only the script's layer of escapes; those of the JSON stay for
      // IndexReader::string. The script's \\" becomes \" here and a plain quote there.
      c = script[i] == 'n' ? '\n' : script[i];
    }
    json.push_back(c);
  }
  return true;
}

std::set<std::string> idsOf(const std::string& html) {
  std::vector<std::string> ids = attributeValues(html, "id");
  return std::set<std::string>(ids.begin(), ids.end());
}

}  // namespace

// Reads each file whole, so that brokenLinks and readIndex work on this copy without going back to
// the disk.
SiteFiles readSite(const std::string& directory) {
  SiteFiles files;
  for (const auto& item : std::filesystem::directory_iterator(directory)) {
    files[item.path().filename().string()] = readFile(item.path().string());
  }
  return files;
}

// Goes through the text once and never looks again at what it has put out, so "&amp;lt;" gives
// "&lt;" and not "<". An entity outside the table stays as written, and "&nbsp;" becomes the two
// bytes of a no-break space, not a blank.
std::string decodedEntities(const std::string& text) {
  static const std::pair<std::string, std::string> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, character] : kEntities) {
      if (text.compare(i, entity.size(), entity) == 0) {
        out += character;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      out.push_back(text[i++]);
    }
  }
  return out;
}

// The blank before the name keeps "id" from matching inside "data-id". Only values in double
// quotes are found, and one without a closing quote ends the search.
std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute) {
  std::vector<std::string> values;
  const std::string opening = " " + attribute + "=\"";
  for (std::size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at)) {
    at += opening.size();
    std::size_t end = html.find('"', at);
    if (end == std::string::npos) {
      break;
    }
    values.push_back(decodedEntities(html.substr(at, end - at)));
  }
  return values;
}

// Collects the ids of all pages before it checks a link, because a link may lead to a page that
// comes later in the map.
std::vector<std::string> brokenLinks(const SiteFiles& site) {
  std::map<std::string, std::set<std::string>> ids;
  for (const auto& [name, bytes] : site) {
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0) {
      ids[name] = idsOf(bytes);
    }
  }
  std::vector<std::string> problems;
  for (const auto& [name, pageIds] : ids) {
    const std::string& html = site.at(name);
    for (const char* attribute : {"href", "src"}) {
      for (const std::string& target : attributeValues(html, attribute)) {
        if (target.find("://") != std::string::npos) {
          continue;
        }
        // "a.html#x" splits into "a.html" and "x". "#x" has no file part and so means the page
        // itself, and "a.html#" has an empty fragment, for which only the file is checked.
        std::size_t hash = target.find('#');
        std::string file = target.substr(0, hash);
        std::string fragment = hash == std::string::npos ? "" : target.substr(hash + 1);
        if (file.empty()) {
          file = name;
        }
        if (site.count(file) == 0) {
          problems.push_back(name + ": " + target + " leads to no file");
        } else if (!fragment.empty() && (ids.count(file) == 0 || ids[file].count(fragment) == 0)) {
          problems.push_back(name + ": " + target + " leads to no id");
        }
      }
    }
  }
  return problems;
}

// Reads the page and file tables first, since the records in the pieces refer to them by position,
// then checks each piece in turn and stops at the first malformed one. `error` is written only on
// failure and never cleared, so pass it empty to tell success from failure.
std::vector<IndexRecord> readIndex(const SiteFiles& site, std::string& error) {
  std::vector<IndexRecord> records;
  auto found = site.find("search-index.js");
  if (found == site.end()) {
    error = "no search-index.js";
    return records;
  }
  std::string tables;
  if (!quotedJson(found->second, "twSearchIndex(", ");\n", tables)) {
    error = "search-index.js is not one call of twSearchIndex with a quoted string";
    return records;
  }
  IndexReader reader(tables);
  if (!reader.expect("{")) {
    error = "the index's tables are no object";
    return records;
  }
  std::vector<std::string> pages;
  std::vector<std::string> files;
  // Empty before the first table and a comma before the second; the tables must come in this
  // order.
  const char* separator = "";
  for (auto [key, table] : {std::pair<const char*, std::vector<std::string>*>{"\"p\":[", &pages},
                            std::pair<const char*, std::vector<std::string>*>{"\"f\":[", &files}}) {
    if (!(reader.expect(separator) && reader.expect(key))) {
      error = std::string("no table ") + key;
      return records;
    }
    std::string value;
    while (reader.peek('"')) {
      if (!reader.string(value)) {
        error = "a malformed table entry";
        return records;
      }
      table->push_back(value);
      // The last entry has no comma after it, so the result is not looked at.
      reader.expect(",");
    }
    if (!reader.expect("]")) {
      error = std::string("table ") + key + " does not end";
      return records;
    }
    separator = ",";
  }
  if (!reader.expect("}")) {
    error = "the index's tables do not end";
    return records;
  }
  // Each piece holds the records whose name begins with its key, and a copy
  // of each member whose Class::member begins with it but whose name does
  // not.
  std::size_t guests = 0;
  // Counted from the full records while `guests` counts the copies met. Comparing the two at the
  // end finds a copy that is absent, which no check of a single record can.
  std::size_t expectedGuests = 0;
  for (std::size_t piece = 0; piece < kSearchPieceCount; ++piece) {
    const std::string fileName = searchPieceFileName(piece);
    auto text = site.find(fileName);
    if (text == site.end()) {
      error = "no " + fileName;
      return records;
    }
    // Takes 13 characters off the front of the file name and 3 off its end; the rest is the name
    // the piece's call must give as its first argument.
    const std::string name = fileName.substr(13, fileName.size() - 16);
    std::string json;
    if (!quotedJson(text->second, "twSearchPiece(\"" + name + "\",", ");\n", json)) {
      error = fileName + " is not one call of twSearchPiece with its name and a quoted string";
      return records;
    }
    IndexReader pieceReader(json);
    if (!pieceReader.expect("[")) {
      error = fileName + ": no array";
      return records;
    }
    // At the end of the text peek is false as well, but then the record fails to parse, so an
    // array that is cut short cannot loop forever.
    while (!pieceReader.peek(']')) {
      IndexRecord record;
      long kind = 0;
      long page = 0;
      long file = 0;
      long line = 0;
      bool ok = pieceReader.expect("[") && pieceReader.string(record.name) && pieceReader.expect(",");
      if (ok && pieceReader.peek('"')) {
        ok = pieceReader.string(record.qualified);
      } else {
        // A record without a qualified name has a bare 0 in that place.
        ok = ok && pieceReader.expect("0");
      }
      ok = ok && pieceReader.expect(",") && pieceReader.number(kind) && pieceReader.expect(",") &&
           pieceReader.number(page) && pieceReader.expect(",") && pieceReader.string(record.id) &&
           pieceReader.expect(",") && pieceReader.number(file) && pieceReader.expect(",") &&
           pieceReader.number(line);
      // The tail has three forms: none, ",1" for a copy, or ",0," with a summary and perhaps a
      // mark. A failed expect uses up nothing of the tail, so the forms can be tried in turn.
      const bool guest = ok && pieceReader.expect(",1");
      if (ok && !guest && pieceReader.expect(",0,")) {
        ok = pieceReader.string(record.summary);
        if (ok && pieceReader.expect(",")) {
          ok = pieceReader.string(record.mark) && !record.mark.empty();
        }
        // A record with neither summary nor mark must leave the tail out altogether; an empty
        // summary is accepted only to make room for a mark.
        ok = ok && !(record.summary.empty() && record.mark.empty());
      }
      ok = ok && pieceReader.expect("]");
      if (!ok) {
        // The number counts the full records kept so far from all pieces, not the place in this
        // piece.
        error = fileName + ": record " + std::to_string(records.size()) + " is malformed";
        return records;
      }
      // A page is required, while a negative file means none. The size is cast to long because
      // comparing a negative number with an unsigned size would turn it into a huge one.
      if (page < 0 || static_cast<std::size_t>(page) >= pages.size() ||
          file >= static_cast<long>(files.size())) {
        error = "a record refers to no page or file";
        return records;
      }
      const std::size_t own = searchPieceOf(record.name);
      // A copy must belong here by its qualified name and not by its own, or it would repeat a
      // record this piece already holds.
      if (guest ? (record.qualified.empty() || searchPieceOf(record.qualified) != piece || own == piece)
                : own != piece) {
        error = fileName + ": " + record.name + " is in the wrong piece";
        return records;
      }
      pieceReader.expect(",");
      if (guest) {
        ++guests;
        continue;
      }
      if (!record.qualified.empty() && searchPieceOf(record.qualified) != own) {
        ++expectedGuests;
      }
      record.kind = static_cast<int>(kind);
      record.line = static_cast<uint32_t>(line);
      record.page = pages[static_cast<std::size_t>(page)];
      record.file = file < 0 ? "" : files[static_cast<std::size_t>(file)];
      records.push_back(record);
    }
    if (!pieceReader.expect("]")) {
      error = fileName + " does not end its array";
      return records;
    }
  }
  // By now every piece has been read, so the records returned with this error are complete.
  if (guests != expectedGuests) {
    error = std::to_string(guests) + " copies of members under their Class::member, " +
            std::to_string(expectedGuests) + " expected";
  }
  return records;
}

// Finds the element's opening tag, then its end, and keeps what lies outside tags. In `<div
// id="a">x<div>y</div>z</div>` the inner div raises the depth to 1, its closing tag lowers it to 0
// and the next one ends the element, giving "xyz".
std::string elementText(const std::string& html, const std::string& id) {
  std::size_t start = 0;
  std::string tag = "body";
  if (id.empty()) {
    start = html.find("<body");
  } else {
    std::size_t attribute = html.find(" id=\"" + id + "\"");
    // The id stands inside the opening tag, so the nearest "<" before it begins the element. A
    // missing id is passed on as npos, because rfind from npos would find the last tag of the
    // page.
    start = attribute == std::string::npos ? attribute : html.rfind('<', attribute);
    if (start != std::string::npos) {
      std::size_t nameEnd = html.find_first_of(" >", start);
      tag = html.substr(start + 1, nameEnd - start - 1);
    }
  }
  if (start == std::string::npos) {
    return {};
  }
  // The element ends at the closing tag that balances it.
  int depth = 0;
  std::size_t end = start;
  const std::string open = "<" + tag;
  const std::string close = "</" + tag + ">";
  // Each round moves to the nearer of the next opening and closing tag. Searching from at + 1
  // skips the tag just handled, so the element's own opening tag is never counted.
  for (std::size_t at = start; at < html.size();) {
    std::size_t nextOpen = html.find(open, at + 1);
    std::size_t nextClose = html.find(close, at + 1);
    // With no closing tag left, the element reaches to the end of the page.
    if (nextClose == std::string::npos) {
      end = html.size();
      break;
    }
    if (nextOpen != std::string::npos && nextOpen < nextClose) {
      ++depth;
      at = nextOpen;
    } else if (depth == 0) {
      end = nextClose;
      break;
    } else {
      --depth;
      at = nextClose;
    }
  }
  std::string text;
  bool inTag = false;
  for (std::size_t i = start; i < end; ++i) {
    if (html[i] == '<') {
      inTag = true;
    } else if (html[i] == '>') {
      inTag = false;
    } else if (!inTag) {
      text.push_back(html[i]);
    }
  }
  // Entities are decoded only after the tags are gone; a "&lt;" decoded earlier would be taken for
  // the start of a tag.
  return decodedEntities(text);
}

}  // namespace site_check
