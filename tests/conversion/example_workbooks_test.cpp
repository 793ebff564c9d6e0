// The workbooks the project ships: the template users start from, and the
// template as a user fills it in, saved by a real spreadsheet application.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "xlsx/workbook.h"
#include "xlsx/xlsx_package.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::crlf;
using testing::formText;
using testing::readBytes;
using testing::TempDir;

const RunStamp kStamp{2024, 9, 3, 8, 5, 9, 42};

std::filesystem::path sourcePath(const char* relative) {
  return std::filesystem::path(TESSAVIR_SOURCE_DIR) / relative;
}

// A copy of the workbook at `relative` in a folder of its own, converted.
class Converted {
 public:
  explicit Converted(const char* relative) {
    workbook_ = dir_.path() / std::filesystem::path(relative).filename();
    std::filesystem::copy_file(sourcePath(relative), workbook_);
    outcome_ = runConversion(workbook_, kStamp);
  }
  const RunOutcome& outcome() const { return outcome_; }
  std::string data() const { return readBytes(dir_ / outcome_.dataFileName); }
  std::filesystem::path dataPath() const { return dir_ / outcome_.dataFileName; }
  // Every name in the folder but the workbook's.
  std::vector<std::string> written() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      if (entry.path() != workbook_) names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  TempDir dir_;
  std::filesystem::path workbook_;
  RunOutcome outcome_;
};

TEST(Template, StoresNoCellBelowRowFive) {
  // A formatted empty cell below the headings would count for the sheet's
  // last row and change where the person walk ends.
  auto sheet = openWorkbook(sourcePath("examples/dimona_template.xlsx"));
  ASSERT_TRUE(sheet.ok()) << sheet.error().describe();
  for (;;) {
    auto row = sheet->nextRow();
    ASSERT_TRUE(row.ok()) << row.error().describe();
    if (!*row) break;
    EXPECT_LE((*row)->number, 5u);
  }
  EXPECT_EQ(sheet->lastRow(), 5u);
}

TEST(Template, UntouchedAsksForRowTwo) {
  const Converted run("examples/dimona_template.xlsx");
  EXPECT_EQ(run.outcome().kind, RunOutcome::Kind::kRefused);
  EXPECT_EQ(run.outcome().message.text,
            "Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te "
            "verbeteren.\n"
            "Cel A2 (RSZ-nummer werkgever) is leeg.\n"
            "Cel B2 (Begindatum) is leeg.\n"
            "Cel C2 (Einddatum) is leeg.\n"
            "Cel F2 (Volgnummer) is leeg.\n"
            "Cel G2 (Bestandstype) is leeg.\n"
            "Cel H2 (Afzender) is leeg.");
  EXPECT_TRUE(run.written().empty());
}

TEST(Example, ConvertsWithoutAProblem) {
  // Saved by a real spreadsheet writer: shared strings, styles, a date format, rows 3 and 4 absent.
  const Converted run("examples/voorbeeld.xlsx");
  ASSERT_EQ(run.outcome().kind, RunOutcome::Kind::kSuccess) << run.outcome().message.text;
  EXPECT_EQ(run.outcome().dataFileName, "FI.DIMN.000123.20240903.00001.T.1.1");
  EXPECT_EQ(run.outcome().goFileName, "GO.DIMN.000123.20240903.00001.T.1");
  EXPECT_TRUE(run.outcome().problems.empty());
  EXPECT_EQ(run.data(), testing::exampleDocument());
}

// The cells of rows 1 to 5, every one read: the headings and the help lines.
std::vector<std::string> headingsOf(const char* relative) {
  std::vector<std::string> cells;
  auto sheet = openWorkbook(sourcePath(relative));
  EXPECT_TRUE(sheet.ok()) << sheet.error().describe();
  if (!sheet.ok()) return cells;
  for (;;) {
    auto row = sheet->nextRow();
    EXPECT_TRUE(row.ok()) << row.error().describe();
    if (!row.ok() || !*row || (*row)->number > 5) break;
    for (const Cell& cell : (*row)->cells) {
      if ((*row)->number == 2) continue;  // the values, filled in or not
      cells.push_back(cellReference(cell.column, (*row)->number) + "=" + cellText(cell.value));
    }
  }
  return cells;
}

// The worksheet's data validations, the range's last row left out: the
// choice list in column D.
std::string choiceListOf(const char* relative) {
  auto package = XlsxPackage::open(sourcePath(relative));
  EXPECT_TRUE(package.ok()) << package.error().describe();
  if (!package.ok()) return {};
  auto part = package->openPart("xl/worksheets/sheet1.xml", ReaderOptions().partLimits(1 << 24));
  EXPECT_TRUE(part.ok()) << part.error().describe();
  if (!part.ok()) return {};
  std::string xml(1 << 16, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == xml.size()) xml.resize(2 * size);
    auto read = part->read(xml.data() + size, xml.size() - size);
    EXPECT_TRUE(read.ok()) << read.error().describe();
    if (!read.ok() || *read == 0) break;
    size += *read;
  }
  xml.resize(size);
  std::smatch found;
  if (!std::regex_search(xml, found, std::regex("<dataValidations.*</dataValidations>"))) return {};
  return std::regex_replace(found.str(), std::regex(R"(sqref="D6:D\d+")"), R"(sqref="D6:D…")");
}

// The example is the template filled in: the same headings and help lines,
// the same choice list in column D.
TEST(Example, IsTheTemplateFilledIn) {
  const std::vector<std::string> headings = headingsOf("examples/dimona_template.xlsx");
  ASSERT_EQ(headings.size(), 14u) << ::testing::PrintToString(headings);
  EXPECT_EQ(headings.front(), "A1=RSZ-nummer werkgever");
  EXPECT_EQ(headings.back(), "D5=Arbeider/Bediende");
  EXPECT_EQ(headingsOf("examples/voorbeeld.xlsx"), headings);

  const std::string choiceList = choiceListOf("examples/dimona_template.xlsx");
  EXPECT_NE(choiceList.find("sqref=\"D6:D…\""), std::string::npos) << choiceList;
  EXPECT_NE(choiceList.find("<formula1>&quot;Arbeider,Bediende&quot;</formula1>"),
            std::string::npos)
      << choiceList;
  EXPECT_EQ(choiceListOf("examples/voorbeeld.xlsx"), choiceList);
}

TEST(Template, FilledInConvertsWithTheLeadingZeroKept) {
  // Row 2 typed into the formatted cells; the second person's national number
  // typed with its leading zero into column A, which the template keeps as text.
  const Converted run("tests/data/template_ingevuld.xlsx");
  ASSERT_EQ(run.outcome().kind, RunOutcome::Kind::kSuccess) << run.outcome().message.text;
  EXPECT_EQ(run.outcome().dataFileName, "FI.DIMN.000123.20240903.00001.T.1.1");
  EXPECT_EQ(run.outcome().goFileName, "GO.DIMN.000123.20240903.00001.T.1");
  EXPECT_TRUE(run.outcome().problems.empty());
  const testing::FormHeader header{"12345JAN25", "2025-01-06", "2025-01-10", "175110801"};
  EXPECT_EQ(run.data(), crlf(testing::kDocumentHead + formText("85073003328", "WORKER", header) +
                             formText("05031512367", "EMPLOYEE", header) +
                             formText("01410199955", "WORKER", header) + "\n</Dimona>"));
}

TEST(Template, FilledInPassesTheChannelsSchema) {
  const std::filesystem::path schema = sourcePath("../shared/peer/Dimona_20231.xsd");
  if (!std::filesystem::exists(schema)) GTEST_SKIP() << "no schema at " << schema;
  if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
  const Converted run("tests/data/template_ingevuld.xlsx");
  ASSERT_EQ(run.outcome().kind, RunOutcome::Kind::kSuccess) << run.outcome().message.text;
  const std::string command =
      "xmllint --noout --schema '" + schema.string() + "' '" + run.dataPath().string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << run.data();
}

}  // namespace
}  // namespace tv
