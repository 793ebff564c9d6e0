#include "conversion/xlsx/workbook.h"

#include <gtest/gtest.h>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

using testing::MiniWorkbook;
using testing::readWorkbookBytes;

struct CellCase {
  const char* name;
  std::string cellXml;  // one <c> in row 1, column A
  CellValue expected;
  bool formulaWithoutResult = false;
};

MiniWorkbook withCell(const std::string& cellXml) {
  MiniWorkbook book;
  book.sheetData = "<row r=\"1\">" + cellXml + "</row>";
  book.sharedStrings = "<si><t>nul</t></si><si><r><t>Jan </t></r><r><t>Peeters</t></r></si>";
  book.cellXfs = testing::kDateStyles;
  return book;
}

class CellKinds : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellKinds, ReadsTheStoredValueWithItsKind) {
  const CellCase& c = GetParam();
  const auto contents = readWorkbookBytes(withCell(c.cellXml).bytes());
  ASSERT_TRUE(contents.ok()) << contents.error().describe();
  ASSERT_EQ(contents->rows.size(), 1u);
  ASSERT_EQ(contents->rows[0].cells.size(), 1u);
  const Cell& cell = contents->rows[0].cells[0];
  EXPECT_EQ(cell.column, 1u);
  EXPECT_EQ(cell.value, c.expected);
  EXPECT_EQ(cell.formulaWithoutResult, c.formulaWithoutResult);
}

const CellCase kCellCases[] = {
    {"SharedString", R"(<c r="A1" t="s"><v>0</v></c>)", Text{"nul"}},
    {"SharedStringOfRuns", R"(<c r="A1" t="s"><v>1</v></c>)", Text{"Jan Peeters"}},
    {"InlineString", R"(<c r="A1" t="inlineStr"><is><t> los </t></is></c>)", Text{" los "}},
    {"FormulaString", R"(<c r="A1" t="str"><f>A2&amp;""</f><v>abc</v></c>)", Text{"abc"}},
    {"WholeNumber", R"(<c r="A1"><v>12345</v></c>)", WholeNumber{"12345"}},
    {"FractionalNumber", R"(<c r="A1" t="n"><v>12.5</v></c>)", FractionalNumber{12.5}},
    {"TruthValue", R"(<c r="A1" t="b"><v>1</v></c>)", TruthValue{true}},
    {"ErrorValue", R"(<c r="A1" t="e"><v>#N/A</v></c>)", Text{"#N/A"}},
    {"BuiltInDate", R"(<c r="A1" s="1"><v>45536</v></c>)", DateTime{2024, 9, 1}},
    {"FormulaNumberResult", R"(<c r="A1"><f>1+1</f><v>2</v></c>)", WholeNumber{"2"}},
    {"FormulaWithoutResult", R"(<c r="A1"><f>1+1</f></c>)", Empty{}, true},
    {"FormattingOnly", R"(<c r="A1" s="1"/>)", Empty{}},
};

INSTANTIATE_TEST_SUITE_P(Workbook, CellKinds, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Workbook, HandsOutStoredRowsInOrderAndKnowsTheLastRow) {
  MiniWorkbook book;
  book.cellXfs = testing::kDateStyles;
  book.sheetData = testing::row(2, {{"A", "s:0123456789"}, {"B", "d:45536"}}) + R"(<row r="4"/>)" +
                   testing::row(6, {{"D", "s:Arbeider"}}) + R"(<row r="9"><c r="C9" s="1"/></row>)";
  const auto contents = readWorkbookBytes(book.bytes());
  ASSERT_TRUE(contents.ok()) << contents.error().describe();
  ASSERT_EQ(contents->rows.size(), 3u);
  EXPECT_EQ(contents->rows[0].number, 2u);
  EXPECT_EQ(contents->rows[1].number, 6u);
  EXPECT_EQ(contents->rows[2].number, 9u);
  EXPECT_EQ(contents->lastRow, 9u);
  const Row& header = contents->rows[0];
  ASSERT_NE(header.find(2), nullptr);
  EXPECT_EQ(header.find(2)->value, CellValue(DateTime{2024, 9, 1}));
  EXPECT_EQ(header.find(3), nullptr);
}

TEST(Workbook, RefusesAFileThatIsNoZip) {
  const auto contents = readWorkbookBytes("dit is geen werkmap");
  ASSERT_FALSE(contents.ok());
  EXPECT_EQ(contents.error().kind, Error::Kind::kNotAWorkbook);
}

}  // namespace
}  // namespace tv
