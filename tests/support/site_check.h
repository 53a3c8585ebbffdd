// Reading a written reference site back for tests: its files, ids and
// links, the records of its search index, and the text of one element.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace site_check {

// Every file of a site directory (no subdirectories), by name.
using SiteFiles = std::map<std::string, std::string>;
SiteFiles readSite(const std::string& directory);

// The values of every `attribute="..."` in `html`, entities decoded.
std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute);

// One problem per href of an HTML file that leads to no file of the site or
// to no id of its page; hrefs with a scheme (https:) lead outside and are
// left alone.
std::vector<std::string> brokenLinks(const SiteFiles& site);

struct IndexRecord {
  std::string name;
  std::string qualified;  // "Class::member", empty for others
  int kind = -1;
  std::string page;
  std::string id;    // empty for the top of the page
  std::string file;  // empty when the record has none
  uint32_t line = 0;
  std::string summary;  // empty when the record has none
  std::string mark;     // "constant" for a constant, empty for the others
};

// The records of the search index ("search-index.js" and its pieces), each
// once. On a malformed index, or one whose records stand in the wrong
// pieces, `error` says why and the records read so far are returned.
std::vector<IndexRecord> readIndex(const SiteFiles& site, std::string& error);

// The text of the element whose id is `id` in `html` (tags left out,
// entities decoded), or of the whole body when `id` is empty; empty when
// there is no such element.
std::string elementText(const std::string& html, const std::string& id);

// `text` with the character references decoded that the site writes and
// that a browser's serialised DOM uses ("&lt;", "&gt;", "&quot;", "&nbsp;",
// "&amp;").
std::string decodedEntities(const std::string& text);

}  // namespace site_check
