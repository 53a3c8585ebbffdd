// What the reference site shows of the class hierarchy and the
// enumerations: where each class and enumeration has its page, the chain,
// subclasses and inherited members of a class page, the hierarchy page, the
// enumeration pages, and the links from types to enumerations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/class_hierarchy.h"

class SiteOutput;

// The file name of the page of the hierarchy, and of the enumerations' listing.
inline constexpr std::string_view kHierarchyPage = "hierarchy.html";
inline constexpr std::string_view kEnumsPage = "enums.html";

// The class page a name leads to: the first object of the name, else the
// first datablock, as members go to them.
struct ClassPage {
  std::string file;
  const ObjectEntry* object = nullptr;
  const DatablockEntry* datablock = nullptr;
};

// One enumeration's page: its file name, laid out as class pages are.
struct EnumPage {
  const EnumEntry* entry = nullptr;
  std::string file;
  uint32_t exact = 0;  // the enumerations of exactly this name before it, plus one
};

// The pages of the classes and enumerations, made once for the site.
class SiteClasses {
 public:
  explicit SiteClasses(const Catalogue& catalogue);

  const ClassHierarchy& hierarchy() const { return hierarchy_; }

  // The class page `name` leads to, or nullptr for a name with none (an
  // event, or no class).
  const ClassPage* classPageOf(std::string_view name) const;

  // Whether some class has a parent: the hierarchy page is then written.
  bool hasHierarchy() const { return hasHierarchy_; }

  // The enumerations in the site's order of their names.
  const std::vector<EnumPage>& enumPages() const { return enumPages_; }

  // The page of the enumeration a type refers to (its name, or
  // TYPEID<name>(), blanks left out), the first of that name; empty when
  // it refers to none.
  std::string enumPageOf(std::string_view type) const;

 private:
  ClassHierarchy hierarchy_;
  std::unordered_map<std::string_view, ClassPage> classPages_;
  std::vector<EnumPage> enumPages_;
  std::unordered_map<std::string_view, std::string> enumFiles_;
  bool hasHierarchy_ = false;
};

// The name of the enumeration `type` refers to, or an empty text: with all
// blanks removed it is `N` or `TYPEID<N>()`, for a name N.
std::string enumNameOf(std::string_view type);

// Under a class page's title: the chain of its ancestors ("Inherits: A ←
// B ← C", each linked where it has a page) and its direct subclasses;
// nothing for a class without either.
void appendClassPlace(std::string& out, SiteOutput& site, std::string_view name);

// After a class page's own sections: "Inherited members", per ancestor
// nearest first, the fields, methods and callbacks it declares that no
// nearer class declares under the same name and kind, each linked to the
// ancestor's row; nothing when no ancestor has such a member.
void appendInheritedMembers(std::string& out, SiteOutput& site, std::string_view name);

// Writes hierarchy.html, when some class has a parent: every class once in
// an indented tree from the roots.
void writeHierarchy(SiteOutput& site);

// Writes enums.html and one page per enumeration, when there are any, and
// adds them and their values to the search index.
void writeEnumPages(SiteOutput& site);

// The signature of a details row, escaped, each parameter type that refers
// to an enumeration linked to its page.
void appendLinkedSignature(std::string& out, SiteOutput& site, std::string_view signature,
                           const EntryDetails& details);
