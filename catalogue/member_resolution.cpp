// Member resolution through one index of class names, built per pass, that
// keeps the first class of each name.
#include "catalogue/member_resolution.h"

#include <string_view>
#include <unordered_map>

#include "catalogue/catalogue.h"

namespace {

template <typename Class>
std::unordered_map<std::string_view, Class*> firstOfEachName(const EntryList<Class>& classes) {
  std::unordered_map<std::string_view, Class*> index;
  index.reserve(classes.size());
  for (Class* entry = classes.head(); entry != nullptr; entry = entry->next) {
    index.emplace(entry->name, entry);
  }
  return index;
}

// Objects are looked up before datablocks; `attach` is the class's append.
template <typename Member, typename Attach>
void attachMembers(Catalogue& catalogue, EntryList<Member>& pending, Attach attach) {
  if (pending.empty()) {
    return;
  }
  auto objects = firstOfEachName(catalogue.objects);
  auto datablocks = firstOfEachName(catalogue.datablocks);
  while (std::unique_ptr<Member> member = pending.popFront()) {
    auto object = objects.find(member->owner);
    if (object != objects.end()) {
      attach(*object->second, std::move(member));
      continue;
    }
    auto datablock = datablocks.find(member->owner);
    if (datablock != datablocks.end()) {
      attach(*datablock->second, std::move(member));
    }
    // An unmatched member is destroyed here, silently.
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
