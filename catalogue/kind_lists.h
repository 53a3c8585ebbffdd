// The catalogue's record lists by kind: the one place that knows which list
// holds which kind, so that a writer walks the kinds instead of naming lists.
#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/kinds.h"

// The list that holds the records of a kind that has a list of its own.
template <RecordKind Kind>
const EntryList<RecordTypeOf<Kind>>& listOf(const Catalogue& catalogue);

template <>
inline const EntryList<FunctionEntry>& listOf<RecordKind::Function>(const Catalogue& catalogue) {
  return catalogue.functions;
}
template <>
inline const EntryList<ObjectEntry>& listOf<RecordKind::Object>(const Catalogue& catalogue) {
  return catalogue.objects;
}
template <>
inline const EntryList<DatablockEntry>& listOf<RecordKind::Datablock>(const Catalogue& catalogue) {
  return catalogue.datablocks;
}
template <>
inline const EntryList<EventEntry>& listOf<RecordKind::Event>(const Catalogue& catalogue) {
  return catalogue.events;
}
template <>
inline const EntryList<VariableEntry>& listOf<RecordKind::Variable>(const Catalogue& catalogue) {
  return catalogue.variables;
}

namespace kinds_detail {
template <std::size_t I, typename Visit>
void visitListsFrom(const Catalogue& catalogue, Visit& visit) {
  if constexpr (I < kRecordKindCount) {
    constexpr RecordKind kind = static_cast<RecordKind>(I);
    if constexpr (!isMemberKind(kind)) {
      visit(listOf<kind>(catalogue), kindRow(kind));
    }
    visitListsFrom<I + 1>(catalogue, visit);
  }
}
}  // namespace kinds_detail

// Calls visit(list, row) for every kind that has a list of its own, in the
// kinds' order (functions, objects, datablocks, events, variables); `list`
// is that kind's EntryList and `row` its RecordKindRow.
template <typename Visit>
void forEachKindList(const Catalogue& catalogue, Visit visit) {
  kinds_detail::visitListsFrom<0>(catalogue, visit);
}

// Calls visit(list, row) for the list of `kind`; nothing for a member kind.
template <typename Visit>
void visitKindList(const Catalogue& catalogue, RecordKind kind, Visit visit) {
  forEachKindList(catalogue, [&](const auto& list, const RecordKindRow& row) {
    if (row.kind == kind) {
      visit(list, row);
    }
  });
}
