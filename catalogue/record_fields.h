// The fields of the records that every output lists one by one: each
// field's member, its key in catalogue.json, and where and how the HTML
// pages, the text files and the reference site show it. The writers take
// the fields they show from these rows, so a new field is one row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/entries.h"

// Where an output shows a field among the lines it writes of its record.
struct FieldPlace {
  static constexpr int kNotShown = -1;
  int position = kNotShown;  // from 0, in the order the output writes them
  std::string_view label;    // written before the value, as the output has always worded it
};

// One field of the record type `Entry`: a text or a count member.
template <typename Entry>
struct RecordField {
  std::string_view member;   // the member's name in entries.h
  std::string_view jsonKey;  // its key in catalogue.json, whose members follow the rows' order
  std::string Entry::*text;  // the member when it is a text, else nullptr
  int32_t Entry::*count;     // the member when it is a count, else nullptr
  FieldPlace page;           // on the HTML entry page, or in its member table
  FieldPlace textFile;       // in the record's block of its text file
  bool site;  // whether the reference site shows it, in a cell of its own or in one with others
};

// The rows of a record type, in the order catalogue.json writes them.
template <typename Entry>
struct RecordFields {
  const RecordField<Entry>* rows;
  std::size_t count;
  constexpr const RecordField<Entry>* begin() const { return rows; }
  constexpr const RecordField<Entry>* end() const { return rows + count; }
};

template <typename Entry>
constexpr RecordField<Entry> textField(std::string_view member, std::string Entry::*text, FieldPlace page,
                                       FieldPlace textFile, bool site, std::string_view jsonKey = {}) {
  return {member, jsonKey.empty() ? member : jsonKey, text, nullptr, page, textFile, site};
}

template <typename Entry>
constexpr RecordField<Entry> countField(std::string_view member, int32_t Entry::*count, FieldPlace page,
                                        FieldPlace textFile, bool site) {
  return {member, member, nullptr, count, page, textFile, site};
}

inline constexpr RecordField<FunctionEntry> kFunctionFields[] = {
    textField("name", &FunctionEntry::name, {0, "Function Name: "}, {0, "  Name: "}, true),
    textField("returnType", &FunctionEntry::returnType, {1, "Return Type:   "}, {1, "  Return Type: "}, true),
    countField("minArgs", &FunctionEntry::minArgs, {2, "Min # of Args: "}, {3, "  Min Arguments: "}, true),
    countField("maxArgs", &FunctionEntry::maxArgs, {3, "Max # of Args: "}, {4, "  Max Arguments: "}, true),
    textField("usage", &FunctionEntry::usage, {4, "Function Usage: "}, {2, "  Usage: "}, true),
};

inline constexpr RecordField<VariableEntry> kVariableFields[] = {
    textField("name", &VariableEntry::name, {0, "Variable Name: "}, {0, "  Name: "}, true),
    textField("type", &VariableEntry::type, {1, "Type: "}, {1, "Type: "}, true),
    textField("internalName", &VariableEntry::internalName, {2, "Internal Name: "}, {2, "Internal Name: "},
              true),
};

inline constexpr RecordField<FieldEntry> kFieldFields[] = {
    textField("name", &FieldEntry::name, {0, "Name: "}, {0, "    Name: "}, true),
    textField("type", &FieldEntry::type, {1, "Return Type: "}, {1, "    Return Type: "}, true),
    textField("internalName", &FieldEntry::internalName, {4, "Internal Variable Name: "},
              {4, "    Internal Variable Name: "}, true),
    textField("elementCount", &FieldEntry::elementCount, {3, "# of Elements: "}, {3, "    # of Elements: "},
              true),
    textField("enumTable", &FieldEntry::enumTable, {2, "EnumTable: "}, {2, "    EnumTable: "}, true),
};

inline constexpr RecordField<MethodEntry> kMethodFields[] = {
    textField("name", &MethodEntry::name, {0, "Name: "}, {0, "    Name: "}, true),
    textField("returnType", &MethodEntry::returnType, {1, "Return Type: "}, {1, "    Return Type: "}, true),
    countField("minArgs", &MethodEntry::minArgs, {2, "Min Args: "}, {2, "    Min Args: "}, true),
    countField("maxArgs", &MethodEntry::maxArgs, {3, "Max Args: "}, {3, "    Max Args: "}, true),
    textField("usage", &MethodEntry::usage, {4, "Usage: "}, {4, "    Usage: "}, true),
};

// The rows of `Entry`.
template <typename Entry, std::size_t N>
constexpr RecordFields<Entry> fieldsOf(const RecordField<Entry> (&rows)[N]) {
  return {rows, N};
}
template <typename Entry>
constexpr RecordFields<Entry> recordFields();
// clang-format off
template <> constexpr RecordFields<FunctionEntry> recordFields() { return fieldsOf(kFunctionFields); }
template <> constexpr RecordFields<VariableEntry> recordFields() { return fieldsOf(kVariableFields); }
template <> constexpr RecordFields<FieldEntry> recordFields() { return fieldsOf(kFieldFields); }
template <> constexpr RecordFields<MethodEntry> recordFields() { return fieldsOf(kMethodFields); }
// clang-format on

// Calls `visit(row)` for each row of `Entry` that `place` (&RecordField::page
// or &RecordField::textFile) shows, in the order of its positions.
template <typename Entry, typename Visit>
void forEachShownField(FieldPlace RecordField<Entry>::*place, Visit visit) {
  const RecordFields<Entry> fields = recordFields<Entry>();
  for (std::size_t position = 0; position < fields.count; ++position) {
    for (const RecordField<Entry>& row : fields) {
      if ((row.*place).position == static_cast<int>(position)) {
        visit(row);
      }
    }
  }
}

// Whether the rows' positions in `place` are each used once, from 0 without
// a gap, by the rows that show the field.
template <typename Entry>
constexpr bool placesAreDense(FieldPlace RecordField<Entry>::*place) {
  const RecordFields<Entry> fields = recordFields<Entry>();
  std::size_t shown = 0;
  for (const RecordField<Entry>& row : fields) {
    if ((row.*place).position != FieldPlace::kNotShown) {
      ++shown;
    }
  }
  for (std::size_t position = 0; position < shown; ++position) {
    std::size_t holders = 0;
    for (const RecordField<Entry>& row : fields) {
      holders += (row.*place).position == static_cast<int>(position) ? 1 : 0;
    }
    if (holders != 1) {
      return false;
    }
  }
  return true;
}

// Whether each row names exactly one member.
template <typename Entry>
constexpr bool eachRowHasOneMember() {
  for (const RecordField<Entry>& row : recordFields<Entry>()) {
    if ((row.text == nullptr) == (row.count == nullptr)) {
      return false;
    }
  }
  return true;
}

template <typename Entry>
constexpr bool fieldsAreSound() {
  return eachRowHasOneMember<Entry>() && placesAreDense<Entry>(&RecordField<Entry>::page) &&
         placesAreDense<Entry>(&RecordField<Entry>::textFile);
}
static_assert(fieldsAreSound<FunctionEntry>() && fieldsAreSound<VariableEntry>() &&
                  fieldsAreSound<FieldEntry>() && fieldsAreSound<MethodEntry>(),
              "a record field table with a member missing or a position twice or skipped");
