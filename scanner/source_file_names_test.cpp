// Tests of the name test of the source files.
#include "scanner/source_file_names.h"

#include <gtest/gtest.h>

#include "tests/support/file_name_cases.h"

namespace {

TEST(SourceFileNames, NameTest) {
  for (const NameCase& c : kNameCases) {
    EXPECT_EQ(isChosenFileName(c.name), c.chosen) << "name: " << c.name;
  }
}

}  // namespace
