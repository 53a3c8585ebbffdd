// Parents from class heads, and the chains and tree made of them.
#include "catalogue/class_hierarchy.h"

#include <memory>
#include <unordered_set>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"

namespace {

// Calls visit(record) for every registered class, objects, datablocks and
// events in their order.
template <typename Visit>
void forEachClass(const Catalogue& catalogue, Visit visit) {
  for (const ObjectEntry* e = catalogue.objects.head(); e != nullptr; e = e->next) {
    visit(*e);
  }
  for (const DatablockEntry* e = catalogue.datablocks.head(); e != nullptr; e = e->next) {
    visit(*e);
  }
  for (const EventEntry* e = catalogue.events.head(); e != nullptr; e = e->next) {
    visit(*e);
  }
}

// The same walk for a catalogue whose records are to be changed. The three record types differ, so
// the visitor has to be generic in either overload.
template <typename Visit>
void forEachClass(Catalogue& catalogue, Visit visit) {
  for (ObjectEntry* e = catalogue.objects.head(); e != nullptr; e = e->next) {
    visit(*e);
  }
  for (DatablockEntry* e = catalogue.datablocks.head(); e != nullptr; e = e->next) {
    visit(*e);
  }
  for (EventEntry* e = catalogue.events.head(); e != nullptr; e = e->next) {
    visit(*e);
  }
}

// The names of `parents` that lie on a cycle of parents, each with the
// chain from it round to it again ("A", "B", "A"), in the order of `names`.
// Every name is walked once; each cycle is then written out for each of its
// classes.
std::vector<std::vector<std::string_view>> parentCycles(
    const std::vector<std::string_view>& names,
    const std::unordered_map<std::string_view, std::string_view>& parents) {
  auto parentOf = [&parents](std::string_view name) {
    auto found = parents.find(name);
    return found == parents.end() ? std::string_view() : found->second;
  };
  // A name not yet walked reads as 0 from the map, which is why the states begin at 1.
  enum State { kOnWalk = 1, kDone = 2 };
  std::unordered_map<std::string_view, int> state;
  std::unordered_set<std::string_view> onCycle;
  for (std::string_view start : names) {
    std::vector<std::string_view> walk;
    std::string_view at = start;
    // A walk ends at a class without a parent, at a parent that is no registered class, or at a
    // name already met. The test of `parents` comes first so that only registered names enter
    // `state`.
    while (!at.empty() && parents.count(at) != 0 && state[at] == 0) {
      state[at] = kOnWalk;
      walk.push_back(at);
      at = parentOf(at);
    }
    // Only a name met in this same walk closes a cycle; one marked done was settled by an earlier
    // walk.
    if (!at.empty() && parents.count(at) != 0 && state[at] == kOnWalk) {
      // The names of this walk from `at` on come round to `at`.
      bool in = false;
      for (std::string_view name : walk) {
        in = in || name == at;
        // Classes that merely lead into a cycle are left out. With D's parent A, A's parent B and
        // B's parent A, the walk is D, A, B and returns to A, so A and B are recorded and D is
        // not.
        if (in) {
          onCycle.insert(name);
        }
      }
    }
    // Without this, a later walk arriving at one of these names would take it for a cycle of its
    // own.
    for (std::string_view name : walk) {
      state[name] = kDone;
    }
  }
  std::vector<std::vector<std::string_view>> cycles;
  for (std::string_view name : names) {
    if (onCycle.count(name) == 0) {
      continue;
    }
    std::vector<std::string_view> chain{name};
    // This ends only because `name` is known to lie on a cycle; from D in the case above it would
    // never return. A class that is its own parent skips the loop and gives "A", "A".
    for (std::string_view at = parentOf(name); at != name; at = parentOf(at)) {
      chain.push_back(at);
    }
    chain.push_back(name);
    cycles.push_back(std::move(chain));
  }
  return cycles;
}

// The parent of each class name (empty: none), and the names in catalogue
// order, each once.
void parentsOfClasses(const Catalogue& catalogue,
                      std::unordered_map<std::string_view, std::string_view>& parents,
                      std::vector<std::string_view>& names) {
  // The views point into the catalogue's records, so those must outlive the map and keep their
  // texts unchanged. Classes sharing a name share one entry, and the first parent that is not
  // empty wins.
  forEachClass(catalogue, [&](const auto& entry) {
    std::string_view parent = entry.details == nullptr ? std::string_view() : entry.details->parent;
    auto [at, added] = parents.emplace(entry.name, parent);
    if (added) {
      names.push_back(entry.name);
    } else if (at->second.empty()) {
      at->second = parent;
    }
  });
}

}  // namespace

void resolveParents(Catalogue& catalogue, const ScanState& scan) {
  if (scan.classHeads.empty()) {
    return;
  }
  // The first head of each name.
  std::unordered_map<std::string_view, const ClassHead*> heads;
  // emplace ignores a name already present, so later heads of the same name have no effect.
  for (const ClassHead& head : scan.classHeads) {
    heads.emplace(head.name, &head);
  }
  forEachClass(catalogue, [&](auto& entry) {
    auto found = heads.find(entry.name);
    if (found == heads.end() || found->second->parent.empty()) {
      return;
    }
    // Details are created only when there is a parent to store; other records keep their null
    // pointer.
    if (entry.details == nullptr) {
      entry.details = std::make_unique<EntryDetails>();
    }
    entry.details->parent = found->second->parent;
  });
  std::unordered_map<std::string_view, std::string_view> parents;
  std::vector<std::string_view> names;
  parentsOfClasses(catalogue, parents, names);
  // Each class on a cycle gets a diagnostic of its own, with the chain written from its point of
  // view: A and B as each other's parents give two.
  for (const std::vector<std::string_view>& cycle : parentCycles(names, parents)) {
    std::string chain;
    for (std::string_view name : cycle) {
      if (!chain.empty()) {
        chain.append(" \xE2\x86\x92 ");
      }
      chain.append(name);
    }
    const std::string name(cycle.front());
    catalogue.diagnostics.push_back(catalogue.diagnosticAt(DiagnosticCode::ParentCycle, name,
                                                           "the parent chain of the class '" + name +
                                                               "' returns to it (" + chain +
                                                               "); its ancestors are cut there",
                                                           heads.at(cycle.front())->source));
  }
}

ClassHierarchy::ClassHierarchy(const Catalogue& catalogue) {
  parentsOfClasses(catalogue, parents_, classes_);
  for (const std::vector<std::string_view>& cycle : parentCycles(classes_, parents_)) {
    // The first class of each cycle in catalogue order starts it in the tree.
    bool known = false;
    // The last name repeats the first, so it is skipped. For A and B in a cycle, the chain from A
    // marks A, and the chain from B then finds A marked and adds nothing.
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
      known = known || cycleStarts_.count(cycle[i]) != 0;
    }
    if (!known) {
      cycleStarts_.emplace(cycle.front(), true);
    }
  }
  std::unordered_set<std::string_view> textRoots;
  for (std::string_view name : classes_) {
    std::string_view parent = parents_[name];
    if (parent.empty()) {
      roots_.push_back(name);
      continue;
    }
    // A cycle's starting class is listed under its parent as well as among the roots, so going
    // down through the children comes back to it; a caller that descends has to stop there itself.
    children_[parent].push_back(name);
    if (cycleStarts_.count(name) != 0) {
      // A parent that is only named, never registered, becomes a root once, at the place of its
      // first child, so that its children can still be reached.
      roots_.push_back(name);
    } else if (parents_.count(parent) == 0 && textRoots.insert(parent).second) {
      roots_.push_back(parent);
    }
  }
}

std::string_view ClassHierarchy::parentOf(std::string_view name) const {
  auto found = parents_.find(name);
  return found == parents_.end() ? std::string_view() : found->second;
}

std::vector<std::string_view> ClassHierarchy::ancestorsOf(std::string_view name) const {
  std::vector<std::string_view> chain;
  std::unordered_set<std::string_view> seen{name};
  // Nearest ancestor first. `seen` starts with the class itself, so a cycle of A and B gives just
  // B for A, and the walk ends there instead of repeating.
  for (std::string_view at = parentOf(name); !at.empty() && seen.insert(at).second; at = parentOf(at)) {
    chain.push_back(at);
  }
  return chain;
}

const std::vector<std::string_view>& ClassHierarchy::childrenOf(std::string_view name) const {
  // Shared by all names without children, so that a reference can be returned without adding an
  // entry to the map.
  static const std::vector<std::string_view> kNone;
  auto found = children_.find(name);
  return found == children_.end() ? kNone : found->second;
}
