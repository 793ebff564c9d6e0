#include "xlsx/cell_reference.h"

#include <gtest/gtest.h>

#include "xlsx/workbook.h"

namespace tv {
namespace {

using Problem = ParsedReference::Problem;

TEST(CellReference, ParsesLettersAndRow) {
  const struct {
    const char* text;
    Problem problem;
    std::uint32_t column;
    std::uint32_t row;
  } cases[] = {
      {"A1", Problem::kNone, 1, 1},
      {"B2", Problem::kNone, 2, 2},
      {"Z9", Problem::kNone, 26, 9},
      {"AA10", Problem::kNone, 27, 10},
      {"AB12", Problem::kNone, 28, 12},
      {"ab12", Problem::kNone, 28, 12},
      {"XFD1048576", Problem::kNone, 16384, 1048576},
      {"A001", Problem::kNone, 1, 1},
      {"XFE1", Problem::kColumnTooFar, 0, 0},
      {"ZZZ1", Problem::kColumnTooFar, 0, 0},
      {"AAAA1", Problem::kColumnTooFar, 0, 0},
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1", Problem::kColumnTooFar, 0, 0},
      {"A0", Problem::kRowOutOfRange, 0, 0},
      {"A1048577", Problem::kRowOutOfRange, 0, 0},
      {"A99999999999999999999999", Problem::kRowOutOfRange, 0, 0},
      {"", Problem::kMalformed, 0, 0},
      {"A", Problem::kMalformed, 0, 0},
      {"12", Problem::kMalformed, 0, 0},
      {"1A", Problem::kMalformed, 0, 0},
      {"A1B", Problem::kMalformed, 0, 0},
      {"$A$1", Problem::kMalformed, 0, 0},
      {"A-1", Problem::kMalformed, 0, 0},
      {"A 1", Problem::kMalformed, 0, 0},
      {"\xC3\x89"
       "1",
       Problem::kMalformed, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("reference \"") + c.text + "\"");
    const ParsedReference parsed = parseCellReference(c.text);
    EXPECT_EQ(parsed.problem, c.problem);
    if (c.problem == Problem::kNone) {
      EXPECT_EQ(parsed.position.column, c.column);
      EXPECT_EQ(parsed.position.row, c.row);
    }
  }
}

TEST(CellReference, NamesEveryColumnAndReadsItBack) {
  const struct {
    std::uint32_t column;
    const char* name;
  } cases[] = {{1, "A1"},   {2, "B1"},    {26, "Z1"},    {27, "AA1"},    {52, "AZ1"},
               {53, "BA1"}, {702, "ZZ1"}, {703, "AAA1"}, {16384, "XFD1"}};
  for (const auto& c : cases) EXPECT_EQ(cellReference(c.column, 1), c.name) << c.column;

  for (std::uint32_t column = 1; column <= kMaxColumn; ++column) {
    const ParsedReference parsed = parseCellReference(cellReference(column, 7));
    ASSERT_EQ(parsed.problem, Problem::kNone) << column;
    ASSERT_EQ(parsed.position.column, column);
    ASSERT_EQ(parsed.position.row, 7u);
  }
}

}  // namespace
}  // namespace tv
