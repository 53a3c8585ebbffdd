// The reference site while it is written: the catalogue it shows, the
// settings it is written with, its search index, and whether every file so far was written.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "platform/directory_handle.h"
#include "site/site_classes.h"
#include "site/site_links.h"
#include "site/site_search_index.h"

// An entry that a doc puts into a group: what the Groups page shows of it.
struct GroupMember {
  std::string label;  // the name, or Class::member
  std::string kind;   // "function", "method", ...
  std::string href;   // its row or page
};

// The reference site's directory, in the current directory.
inline constexpr char kSiteDirectory[] = "site";

class SiteOutput {
 public:
  // Writes the site of `catalogue` into the directory `directory`.
  SiteOutput(const Catalogue& catalogue, const RunSettings& settings, const DirectoryHandle& directory)
      : catalogue_(catalogue), settings_(settings), directory_(directory) {}

  const Catalogue& catalogue() const { return catalogue_; }
  const RunSettings& settings() const { return settings_; }

  // Creates site/`fileName` with `bytes`. A file that cannot be created or
  // written is named on standard error by the output file and fails the
  // site.
  void writeFile(const std::string& fileName, std::string_view bytes);

  // Opens the search index in "site/".
  void openIndex();

  // Numbers a page for the index records that follow.
  uint32_t addPage(const std::string& fileName) { return index_.addPage(fileName); }

  // One record of the search index, of the kind numbered `kind` there,
  // with the summary of its doc and its mark (empty: none).
  void addRecord(std::string_view name, std::string_view qualified, std::size_t kind, uint32_t page,
                 std::string_view id, const SourceLocation& source, std::string_view summary = {},
                 std::string_view mark = {}) {
    index_.add(name, qualified, kind, page, id, source, catalogue_.sourceFiles.size(), summary, mark);
  }
  void addRecord(std::string_view name, std::string_view qualified, RecordKind kind, uint32_t page,
                 std::string_view id, const SourceLocation& source, std::string_view summary = {},
                 std::string_view mark = {}) {
    addRecord(name, qualified, static_cast<std::size_t>(kind), page, id, source, summary, mark);
  }

  // The href of the entry `name` names, or an empty text (SiteLinks); the
  // table is made at the first call, so a site without docs never makes it.
  std::string linkOf(std::string_view name);

  // The pages of the classes and enumerations (SiteClasses), made at the
  // first call.
  const SiteClasses& classes();

  // Notes that `member` is in the group `group`.
  void addToGroup(std::string_view group, GroupMember member) {
    groups_[std::string(group)].push_back(std::move(member));
  }

  // Notes that the group `group` exists, with members or without.
  void noteGroup(std::string_view group) { groups_[std::string(group)]; }

  // Every group noted or named by a doc, by name, with its members in the
  // order noted.
  const std::map<std::string, std::vector<GroupMember>>& groups() const { return groups_; }

  // Finishes the index, removes what an earlier run wrote that this one
  // did not and lists what this one wrote; returns false when a stale file
  // could not be removed (whether every file was written is told by
  // outputFilesFailedSince).
  bool finish();

 private:
  const Catalogue& catalogue_;
  const RunSettings& settings_;
  DirectoryHandle directory_;
  std::vector<std::string> written_;  // every file this run wrote or tried to
  SearchIndex index_;
  std::unique_ptr<SiteLinks> links_;
  std::unique_ptr<SiteClasses> classes_;
  std::map<std::string, std::vector<GroupMember>> groups_;
  bool ok_ = true;
};
