/*
 * Checks reading a sheet limited to given areas: cells outside them are not judged, but their
 * positions and the XML around them still are. Each case runs through the fast scanner and through
 * Expat, and both must give the same description, errors included. A last test covers empty style
 * attributes without areas.
 */
#include "xlsx/sheet_cells.h"

#include <gtest/gtest.h>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

using testing::describe;
using testing::MiniWorkbook;

// Row 2's A to H and A to D from row 6 on, as a run reads them.
const std::vector<CellArea> kAreas = {CellArea{2, 2, 1, 8}, CellArea{6, kMaxRow, 1, 4}};

// expected holds either the cells and the last row or the error line, so one comparison covers
// both outcomes.
struct ReadCase {
  const char* name;
  std::string sheetData;
  std::string expected;  // describe() of the sheet read with kAreas
};

// The bool chooses the fast scanner (true) or Expat (false).
class SheetCellsReadOnly : public ::testing::TestWithParam<std::tuple<ReadCase, bool>> {};

TEST_P(SheetCellsReadOnly, TheCellsOfTheirAreas) {
  const auto& [c, fast] = GetParam();
  MiniWorkbook book;
  book.sheetData = c.sheetData;
  book.cellXfs = testing::kDateStyles;
  ReaderOptions options;
  options.cellsRead = kAreas;
  options.fastScanner = fast;
  EXPECT_EQ(describe(testing::readWorkbookBytes(book.bytes(), options)), c.expected) << c.sheetData;
}

// Columns count from 1, so I2 (column 9) falls outside A to H and its unknown type "x" goes
// unnoticed, while D6 lies inside the second area and the same type is an error. F8 yields no
// value but still moves the last row to 8. The text of 2 MiB in A3 is skipped without an error.
const ReadCase kReadCases[] = {
    {"NeverJudgesUnreadCells",
     R"(<row r="1"><c r="A1" s="" t="inlineStr"/></row>)"
     R"(<row r="2"><c r="A2"><v>1</v></c><c r="I2" t="x"><v>?</v></c></row>)"
     R"(<row r="3"><c r="A3" t="d"><v>10:10:10</v></c><c r="J3" t="x"/></row>)"
     R"(<row r="4"><c r="B4" s="99"><v>1,5</v></c></row>)"
     R"(<row r="6"><c r="A6"><v>6</v></c><c r="E6" t="b"><v>2</v></c></row>)",
     "2: A2=WholeNumber(\"1\")\n6: A6=WholeNumber(\"6\")\nlast row 6\n"},
    {"UnreadCellsCountForTheLastRow",
     R"(<row r="6"><c r="A6"><v>6</v></c></row><row r="8"><c r="F8" t="x"/></row>)",
     "6: A6=WholeNumber(\"6\")\nlast row 8\n"},
    {"EmptyStyleOfAReadCellIsStyleZero",
     R"(<row r="2"><c r="A2" s=""><v>45536</v></c><c r="B2" s="1"><v>45536</v></c></row>)",
     "2: A2=WholeNumber(\"45536\") B2=DateTime(\"2024-09-01\")\nlast row 2\n"},
    {"ReadCellsAreStillJudged", R"(<row r="6"><c r="D6" t="x"/></row>)",
     "error: xl/worksheets/sheet1.xml:1, cell D6: unknown cell type \"x\"\n"},
    {"PositionsOfUnreadCellsAreStillChecked", R"(<row r="3"><c r="B3"/><c r="A3"/></row>)",
     "error: xl/worksheets/sheet1.xml:1: cell A3 comes after cell B3\n"},
    {"UnreadCellsStillWellFormed", R"(<row r="3"><c r="J3" t="x"></row>)",
     "error: xl/worksheets/sheet1.xml:1: malformed XML: mismatched tag\n"},
    {"UnreadTextHasNoCap",
     "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>" + std::string(2 << 20, 'x') +
         "</t></is></c></row>",
     "last row 3\n"},
};

INSTANTIATE_TEST_SUITE_P(Areas, SheetCellsReadOnly,
                         ::testing::Combine(::testing::ValuesIn(kReadCases), ::testing::Bool()),
                         [](const auto& info) {
                           // The suffix keeps the two runs of one case apart, as gtest needs
                           // unique names.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Scanner" : "_Expat");
                         });

// s="" means style 0, so 7 stays a plain number. No cellsRead is set here.
TEST(SheetCells, AnEmptyStyleReadsAsStyleZeroEverywhere) {
  MiniWorkbook book;
  book.sheetData = R"(<row r="1"><c r="A1" s="" t="inlineStr"><is><t>x</t></is></c>)"
                   R"(<c r="B1" s=""><v>7</v></c></row>)";
  for (const bool fast : {true, false}) {
    ReaderOptions options;
    options.fastScanner = fast;
    EXPECT_EQ(describe(testing::readWorkbookBytes(book.bytes(), options)),
              "1: A1=Text(\"x\") B1=WholeNumber(\"7\")\nlast row 1\n")
        << (fast ? "scanner" : "Expat");
  }
}

}  // namespace
}  // namespace tv
