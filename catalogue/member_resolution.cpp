// Member resolution through one index of class names that keeps, for each
// name, the class a member of that name belongs to.
#include "catalogue/member_resolution.h"

#include <string_view>
#include <unordered_map>

#include "catalogue/catalogue.h"

namespace {

// The class that receives the members of one name: an object, or else a
// datablock.
struct ClassOfName {
  ObjectEntry* object = nullptr;
  DatablockEntry* datablock = nullptr;
};

using ClassIndex = std::unordered_map<std::string_view, ClassOfName>;

// Objects go in first and an entry is never replaced, so each name keeps
// the first object of that name, or when there is none the first datablock.
ClassIndex indexClasses(const Catalogue& catalogue) {
  ClassIndex index;
  index.reserve(catalogue.objects.size() + catalogue.datablocks.size());
  for (ObjectEntry* object = catalogue.objects.head(); object != nullptr; object = object->next) {
    index.emplace(object->name, ClassOfName{object, nullptr});
  }
  for (DatablockEntry* datablock = catalogue.datablocks.head(); datablock != nullptr;
       datablock = datablock->next) {
    index.emplace(datablock->name, ClassOfName{nullptr, datablock});
  }
  return index;
}

// Moves every pending member to its class; `attach` is the class's append.
template <typename Member, typename Attach>
void attachMembers(const Catalogue& catalogue, EntryList<Member>& pending, Attach attach) {
  if (pending.empty()) {
    return;
  }
  ClassIndex index = indexClasses(catalogue);
  while (std::unique_ptr<Member> member = pending.popFront()) {
    auto found = index.find(member->owner);
    if (found == index.end()) {
      continue;  // no class of that name: the member is destroyed, silently
    }
    if (found->second.object != nullptr) {
      attach(*found->second.object, std::move(member));
    } else {
      attach(*found->second.datablock, std::move(member));
    }
  }
}

}  // namespace

void attachFields(Catalogue& catalogue) {
  attachMembers(catalogue, catalogue.pendingFields,
                [](auto& owner, std::unique_ptr<FieldEntry> field) { owner.appendField(std::move(field)); });
}

void attachMethods(Catalogue& catalogue) {
  attachMembers(catalogue, catalogue.pendingMethods, [](auto& owner, std::unique_ptr<MethodEntry> method) {
    owner.appendMethod(std::move(method));
  });
}
