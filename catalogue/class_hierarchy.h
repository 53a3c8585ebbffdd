// The class hierarchy: each registered class's parent, taken from the class
// heads the scan read, and the chains, subclasses and tree made of them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Catalogue;
struct ScanState;

// Gives every registered class (object, static class, datablock, event) the
// parent of the first of the scan's class heads of its name in scan order, and a class
// whose chain of parents comes back to it a parent-cycle diagnostic at that
// head's line, each name once, in the order objects, datablocks, events.
// Does nothing when the scan read no class head.
void resolveParents(Catalogue& catalogue, const ScanState& scan);

// The parents of the registered classes, by name, as resolveParents left
// them. A name is a class when some object, datablock or event bears it.
class ClassHierarchy {
 public:
  explicit ClassHierarchy(const Catalogue& catalogue);

  // Whether some registered class bears `name`.
  bool isClass(std::string_view name) const { return parents_.count(name) != 0; }

  // The parent of the class `name`, or the empty text when it has none or
  // is no class.
  std::string_view parentOf(std::string_view name) const;

  // The ancestors of `name`, nearest first: its parent, that one's parent
  // while it is a class, and so on, cut before the first name that would
  // come again (`name` itself included). A parent that is no class ends the
  // chain, shown all the same.
  std::vector<std::string_view> ancestorsOf(std::string_view name) const;

  // The classes whose parent is `name`, in catalogue order, each once.
  const std::vector<std::string_view>& childrenOf(std::string_view name) const;

  // The classes in catalogue order (objects, datablocks, events), each
  // name once.
  const std::vector<std::string_view>& classes() const { return classes_; }

  // Where a tree of every class starts: each class with no parent, each
  // parent that is no class (shown as text), and for each cycle its first
  // class in catalogue order; in catalogue order of the class first met.
  // From these, childrenOf reaches every class once when a tree leaves out
  // the classes that start a cycle wherever they come as a child.
  const std::vector<std::string_view>& roots() const { return roots_; }

  // Whether `name` stands in a cycle and is the one the tree starts it at.
  bool startsCycle(std::string_view name) const { return cycleStarts_.count(name) != 0; }

 private:
  std::unordered_map<std::string_view, std::string_view> parents_;
  std::unordered_map<std::string_view, std::vector<std::string_view>> children_;
  std::unordered_map<std::string_view, bool> cycleStarts_;
  std::vector<std::string_view> classes_;
  std::vector<std::string_view> roots_;
};
