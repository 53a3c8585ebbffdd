// Member resolution through one index of class names that keeps, for each
// name, the class a member of that name belongs to.
#include "catalogue/member_resolution.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/class_hierarchy.h"
#include "catalogue/kinds.h"
#include "catalogue/prefetch.h"
#include "catalogue/scan_state.h"

namespace {

// The class that receives the members of one name: an object, or else a
// datablock.
struct ClassOfName {
  ObjectEntry* object = nullptr;
  DatablockEntry* datablock = nullptr;
  EventEntry* event = nullptr;
};

uint64_t hashOf(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = name.size() * kMultiplier;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  uint64_t rest = 0;
  for (std::size_t shift = 0; i < name.size(); ++i, shift += 8) {
    rest |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << shift;
  }
  hash = (hash ^ rest) * kMultiplier;
  return hash ^ (hash >> 32);
}

// Class names in an open-addressing table. Objects go in first and an
// entry is never replaced, so each name keeps the first object of that
// name, or when there is none the first datablock; events, which only take
// descriptions, go in last when asked for.
class ClassIndex {
 public:
  explicit ClassIndex(const Catalogue& catalogue, bool withEvents = false) {
    std::size_t classes =
        catalogue.objects.size() + catalogue.datablocks.size() + (withEvents ? catalogue.events.size() : 0);
    std::size_t capacity = 16;
    while (capacity < 2 * classes) {
      capacity *= 2;
    }
    slots_.resize(capacity);
    mask_ = capacity - 1;
    for (ObjectEntry* object = catalogue.objects.head(); object != nullptr; object = object->next) {
      insert(object->name, ClassOfName{object, nullptr});
    }
    for (DatablockEntry* datablock = catalogue.datablocks.head(); datablock != nullptr;
         datablock = datablock->next) {
      insert(datablock->name, ClassOfName{nullptr, datablock});
    }
    if (withEvents) {
      for (EventEntry* event = catalogue.events.head(); event != nullptr; event = event->next) {
        insert(event->name, ClassOfName{nullptr, nullptr, event});
      }
    }
  }

  // Starts bringing in the slot where a lookup of `hash` begins.
  void prefetchSlot(uint64_t hash) const { prefetch(&slots_[hash & mask_]); }

  // Starts bringing in the class a lookup of `hash` most likely ends at.
  void prefetchClass(uint64_t hash) const {
    const Slot& slot = slots_[hash & mask_];
    if (slot.hash == hash && slot.used) {
      prefetch(slot.name.data());
      prefetch(slot.owner.object != nullptr ? static_cast<const void*>(slot.owner.object)
                                            : static_cast<const void*>(slot.owner.datablock));
    }
  }

  const ClassOfName* find(std::string_view name, uint64_t hash) const {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (!slot.used) {
        return nullptr;
      }
      if (slot.hash == hash && slot.name == name) {
        return &slot.owner;
      }
    }
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    std::string_view name;
    ClassOfName owner;
    bool used = false;
  };

  void insert(std::string_view name, ClassOfName owner) {
    uint64_t hash = hashOf(name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (!slot.used) {
        slot = Slot{hash, name, owner, true};
        return;
      }
      if (slot.hash == hash && slot.name == name) {
        return;
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

// Moves every pending member to its class; `attach` is the class's append.
// A member whose owner names no class goes to `unattached`, with an
// unknown-owner diagnostic; a method attached to a datablock gets a
// hidden-method one. `what` names the kind of member in the messages.
// Members are taken a batch at a time, and the memory each lookup needs is
// asked for ahead of it: with the classes spread over a large tree, nearly
// every lookup would otherwise wait for memory, one after the other.
template <typename Member, typename Attach>
void attachMembers(Catalogue& catalogue, EntryList<Member>& pending, EntryList<Member>& unattached,
                   Attach attach) {
  if (pending.empty()) {
    return;
  }
  constexpr bool kIsMethod = std::is_same<Member, MethodEntry>::value;
  const std::string_view what = kindRow(kRecordKindOf<Member>).name;
  const char* leftOutBy = std::is_same<Member, CallbackEntry>::value
                              ? "', which is declared nowhere; the outputs leave it out"
                              : "', which is declared nowhere; the HTML site and the text files leave it out";
  ClassIndex index(catalogue);
  constexpr std::size_t kBatch = 16;
  std::unique_ptr<Member> batch[kBatch];
  uint64_t hashes[kBatch];
  for (;;) {
    std::size_t count = 0;
    while (count < kBatch && (batch[count] = pending.popFront()) != nullptr) {
      hashes[count] = hashOf(batch[count]->owner);
      index.prefetchSlot(hashes[count]);
      ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
      index.prefetchClass(hashes[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      Member& member = *batch[i];
      const ClassOfName* found = index.find(member.owner, hashes[i]);
      if (found == nullptr) {
        catalogue.diagnostics.push_back(catalogue.diagnosticAt(
            DiagnosticCode::UnknownOwner, member.name,
            std::string(what) + " '" + member.name + "' names the class '" + member.owner + leftOutBy,
            member.source));
        unattached.append(std::move(batch[i]));
      } else if (found->object != nullptr) {
        attach(*found->object, std::move(batch[i]));
      } else {
        if (kIsMethod) {
          catalogue.diagnostics.push_back(catalogue.diagnosticAt(
              DiagnosticCode::HiddenMethod, member.name,
              std::string(what) + " '" + member.name + "' belongs to the datablock '" + member.owner +
                  "', whose methods the HTML site and the text files leave out",
              member.source));
        }
        attach(*found->datablock, std::move(batch[i]));
      }
    }
    if (count < kBatch) {
      return;
    }
  }
}

}  // namespace

void attachFields(Catalogue& catalogue, ScanState& scan) {
  attachMembers(catalogue, scan.pendingFields, catalogue.unattachedFields,
                [](auto& owner, std::unique_ptr<FieldEntry> field) { owner.appendField(std::move(field)); });
}

void attachMethods(Catalogue& catalogue, ScanState& scan) {
  attachMembers(
      catalogue, scan.pendingMethods, catalogue.unattachedMethods,
      [](auto& owner, std::unique_ptr<MethodEntry> method) { owner.appendMethod(std::move(method)); });
}

void attachCallbacks(Catalogue& catalogue, ScanState& scan) {
  attachMembers(catalogue, scan.pendingCallbacks, catalogue.unattachedCallbacks,
                [](auto& owner, std::unique_ptr<CallbackEntry> callback) {
                  owner.appendCallback(std::move(callback));
                });
}

namespace {

// Gives `entry` the description `doc` unless it has one already; an empty
// description gives nothing.
template <typename Class>
void describe(Class& entry, std::string& doc) {
  if (doc.empty()) {
    return;
  }
  if (entry.details == nullptr) {
    entry.details = std::make_unique<EntryDetails>();
  }
  if (entry.details->doc.empty()) {
    entry.details->doc = std::move(doc);
  }
}

}  // namespace

void attachDescriptions(Catalogue& catalogue, ScanState& scan) {
  if (scan.pendingDescriptions.empty()) {
    return;
  }
  ClassIndex index(catalogue, true);
  while (std::unique_ptr<ClassDescription> description = scan.pendingDescriptions.popFront()) {
    const ClassOfName* found = index.find(description->owner, hashOf(description->owner));
    if (found == nullptr) {
      catalogue.diagnostics.push_back(
          catalogue.diagnosticAt(DiagnosticCode::UnknownOwner, description->owner,
                                 "the description of the class '" + description->owner +
                                     "' names a class that is declared nowhere; the outputs leave it out",
                                 description->source));
    } else if (found->object != nullptr) {
      describe(*found->object, description->doc);
    } else if (found->datablock != nullptr) {
      describe(*found->datablock, description->doc);
    } else {
      describe(*found->event, description->doc);
    }
  }
}

void resolveMembers(Catalogue& catalogue, ScanState& scan) {
  attachFields(catalogue, scan);
  attachMethods(catalogue, scan);
  attachCallbacks(catalogue, scan);
  attachDescriptions(catalogue, scan);
  resolveParents(catalogue, scan);
}
