// The record field rows: what every writer takes its fields from.
#include "catalogue/record_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Each row's JSON key is its record's only one of that name, and an output
// that shows a field has a label to write before it.
template <typename Entry>
void expectSoundRows(const char* what) {
  std::set<std::string_view> keys;
  for (const RecordField<Entry>& row : recordFields<Entry>()) {
    EXPECT_TRUE(keys.insert(row.jsonKey).second) << what << ": " << row.jsonKey;
    for (const FieldPlace& place : {row.page, row.textFile}) {
      EXPECT_EQ(place.position == FieldPlace::kNotShown, place.label.empty()) << what << ": " << row.member;
    }
  }
}

TEST(RecordFields, KeysAreOnePerRecordAndShownFieldsHaveLabels) {
  expectSoundRows<FunctionEntry>("function");
  expectSoundRows<VariableEntry>("variable");
  expectSoundRows<FieldEntry>("field");
  expectSoundRows<MethodEntry>("method");
}

// The text files list a function's usage before its argument counts; its
// page and the JSON export after them.
TEST(RecordFields, EachOutputHasItsOwnOrder) {
  std::string page;
  std::string text;
  forEachShownField<FunctionEntry>(
      &RecordField<FunctionEntry>::page,
      [&](const RecordField<FunctionEntry>& row) { page += std::string(row.member) + " "; });
  forEachShownField<FunctionEntry>(
      &RecordField<FunctionEntry>::textFile,
      [&](const RecordField<FunctionEntry>& row) { text += std::string(row.member) + " "; });
  EXPECT_EQ(page, "name returnType minArgs maxArgs usage ");
  EXPECT_EQ(text, "name returnType usage minArgs maxArgs ");
}

}  // namespace
