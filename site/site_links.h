// Where each entry of the reference site stands, for links that a doc makes
// to entries by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/catalogue.h"
#include "catalogue/kinds.h"

// The listing of the global callbacks, which their kind row does not name
// (a class's callbacks are its members): its stem, title and ids' prefix.
inline constexpr std::string_view kCallbackListingBase = "callbacks";
inline constexpr std::string_view kCallbackListingTitle = "Script callbacks";
inline constexpr std::string_view kGlobalCallbackIdPrefix = "c-";

// The href of the first entry of each name and of each Class::member, laid
// out as the site writes them: the kinds' listings cut into pages by the
// same plan, classes on their pages, members by their rows' ids.
class SiteLinks {
 public:
  explicit SiteLinks(const Catalogue& catalogue);

  // The href of the entry `name` names ("echo", "Widget", "Widget::spin"),
  // or an empty text when it names none. Where two kinds share a name, the
  // earlier kind wins: functions, objects, datablocks, events, variables,
  // global callbacks.
  std::string hrefOf(std::string_view name) const;

 private:
  void add(std::string name, std::string href);

  std::unordered_map<std::string, std::string> hrefs_;
};
