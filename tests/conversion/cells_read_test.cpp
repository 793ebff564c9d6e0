/*
 * Pins down which cells of the worksheet a conversion looks at: row 2 from A to H, and columns A
 * to D from row 6 down. The areas are first compared directly as runReaderOptions() gives them.
 * The other tests wrap given sheet XML in a small workbook, run it dry and judge the outcome: odd
 * cells outside the areas must not stop the run, yet such a cell still makes its row exist.
 */
#include "conversion/cells_read.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::row;

const RunStamp kStamp{2024, 9, 3, 8, 5, 9, 42};

const std::string kRow2 = row(2, {{"A", "n:123456789"},
                                  {"B", "d:45536"},
                                  {"C", "d:45565"},
                                  {"D", "s:INST"},
                                  {"E", "n:42"},
                                  {"F", "n:7"},
                                  {"G", "s:r"},
                                  {"H", "s:SENDER"}});
const std::string kJan = row(6, {{"A", "s:85073003328"}, {"D", "s:Arbeider"}});

RunOutcome convert(const std::string& sheetData) {
  testing::MiniWorkbook book;
  book.sheetData = sheetData;
  book.cellXfs = testing::kDateStyles;
  testing::TempDir dir;
  const std::filesystem::path path = dir / "werkmap.xlsx";
  testing::writeBytes(path, book.bytes());
  return runConversion(path, kStamp, {.dryRun = true});
}

TEST(CellsRead, RowTwoAndThePersonRowsOnly) {
  const ReaderOptions options = runReaderOptions();
  ASSERT_EQ(options.cellsRead.size(), 2u);
  const CellArea& header = options.cellsRead[0];
  const CellArea& persons = options.cellsRead[1];
  EXPECT_EQ(std::tie(header.firstRow, header.lastRow, header.firstColumn, header.lastColumn),
            std::make_tuple(2u, 2u, 1u, 8u));
  // The persons' area has no lower end but the last row a sheet can have, since the length of the
  // list is not known beforehand.
  EXPECT_EQ(std::tie(persons.firstRow, persons.lastRow, persons.firstColumn, persons.lastColumn),
            std::make_tuple(6u, kMaxRow, 1u, 4u));
}

// Cells a new user met in workbooks of other producers, each in a place the
// run never reads: the workbook converts.
TEST(CellsRead, CellsNeverReadDoNotStopTheRun) {
  // Two cases put the odd cell right beside an area, I2 after H and E6 after D, so an area one
  // column too wide fails them. For I2 the last 6 characters of kRow2, its closing row tag, are
  // cut off and written again after the added cell.
  const struct {
    const char* name;
    std::string sheetData;
  } cases[] = {
      {"empty style in row 1", R"(<row r="1"><c r="A1" s="" t="inlineStr"/></row>)" + kRow2 + kJan},
      {"time as ISO date in row 3",
       kRow2 + R"(<row r="3"><c r="A3" t="d"><v>10:10:10</v></c></row>)" + kJan},
      {"unknown type in row 3", kRow2 + R"(<row r="3"><c r="J3" t="x"/></row>)" + kJan},
      {"unknown type after H in row 2",
       kRow2.substr(0, kRow2.size() - 6) + R"(<c r="I2" t="x"><v>1</v></c></row>)" + kJan},
      {"unknown type after D in a person row",
       kRow2 + R"(<row r="6"><c r="A6"><v>85073003328</v></c><c r="E6" t="x"/></row>)"},
  };
  for (const auto& c : cases) {
    const RunOutcome outcome = convert(c.sheetData);
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::kSuccess) << c.name << ": " << outcome.message.text;
  }
}

TEST(CellsRead, AnUnreadCellStillMakesItsRowCount) {
  // The only empty row after the data holds a cell of unknown type in F: the
  // sheet keeps a cell there, and the row must go.
  const RunOutcome outcome = convert(kRow2 + kJan + R"(<row r="7"><c r="F7" t="x"/></row>)");
  // F7 lies outside A to D, so its type does not matter; what refuses the workbook is that row 7
  // exists and is empty.
  EXPECT_EQ(outcome.kind, RunOutcome::Kind::kRefused);
  EXPECT_EQ(outcome.message.text,
            "Er is een lege rij in de excel file, programma stopt.\n"
            "Lijn 7 is leeg, maar het werkblad bewaart er nog opgemaakte cellen, zoals een "
            "rekenblad onder de gegevens achterlaat; verwijder die rij (rechtsklik op rijnummer "
            "7, Verwijderen).");
}

}  // namespace
}  // namespace tv
