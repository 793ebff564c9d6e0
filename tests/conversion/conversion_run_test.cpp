/*
 * Converts small workbooks, built in memory cell by cell, and checks what a run reports and what
 * it leaves in the folder. Cell texts become a sheet, the sheet becomes a workbook, and Folder
 * puts its bytes in a fresh directory, where runConversion reads them under one fixed stamp; the
 * outcome, the names in the directory and the bytes of the pair are then compared with texts
 * written out here. Tables of cases drive the success, refusal and message tests, while the other
 * tests build their own scene. Runs within one Folder see each other's files, so their order
 * counts.
 */
#include "conversion/conversion_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/conversion/conversion_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::crlf;
using testing::MiniWorkbook;
using testing::readBytes;
using testing::row;
using testing::TempDir;
using testing::writeBytes;

// The date gives the 20240903 in the names a run writes, and date and hour both stand in the
// forms. It has to stay equal to the stamp formText writes, 2024-09-03 at 08:05:09.042, or no
// document compares equal.
const RunStamp kStamp{2024, 9, 3, 8, 5, 9, 42};

using Cells = std::vector<std::pair<std::string, std::string>>;

// The prefix of a cell's text gives its kind: n a number, d a date, s a text, b a truth value, f a
// formula without a result. Dates are day numbers: 45536 is 2024-09-01 and 45565 is 2024-09-30.
// Left as it is, this row draws two warnings, one for the check digits of 123456789 and one for a
// sender that is not six digits; tests that need a row without warnings start from acceptedRow2().
Cells row2() {
  return {{"A", "n:123456789"}, {"B", "d:45536"}, {"C", "d:45565"}, {"D", "s:INST"},
          {"E", "n:42"},        {"F", "n:7"},     {"G", "s:r"},     {"H", "s:SENDER"}};
}

// Row 2 with the cells of `changes` put in place of those of the same column;
// "-" as a cell's text removes it.
Cells row2With(const Cells& changes) {
  Cells cells = row2();
  for (const auto& change : changes) {
    // The old cell goes first, so a column never occurs twice in the row. A column that row 2 does
    // not have is simply added.
    std::erase_if(cells, [&](const auto& c) { return c.first == change.first; });
    if (change.second != "-") cells.push_back(change);
  }
  // Changed cells were appended at the end; sorting puts them back in column order, as a worksheet
  // stores them. Comparing the letters as text is enough while the columns have one letter.
  std::sort(cells.begin(), cells.end());
  return cells;
}

// Persons start at row 6, so rows 3 to 5 can be left out of these sheets without counting as empty
// rows of the list.
const std::string kTitles = row(1, {{"A", "s:RSZ-nummer"}, {"B", "s:Van"}, {"C", "s:Tot"}});
// Jan's national number is a text and Els's a number, so the standard sheet covers both ways of
// storing one. Els's starts with a 9 and loses no leading zero as a number. Jan is declared
// WORKER, Els EMPLOYEE.
const std::string kJan = row(6, {{"A", "s:85073003328"}, {"B", "s:Peeters"}, {"D", "s:Arbeider"}});
const std::string kEls = row(7, {{"A", "n:90122445820"}, {"C", "s:Els"}, {"D", "s:Bediende"}});

// The date styles give style 1 the format of a date. The d: cells depend on it, and so do the raw
// cells with s="1" further down, which carry a format but no value.
MiniWorkbook miniWorkbook(const std::string& sheetData) {
  MiniWorkbook book;
  book.sheetData = sheetData;
  book.cellXfs = testing::kDateStyles;
  return book;
}

std::string workbook(const std::string& sheetData) { return miniWorkbook(sheetData).bytes(); }

std::string standardSheet() { return kTitles + row(2, row2()) + kJan + kEls; }

// Both names follow from row2() and kStamp: H2 is the sender, F2's 7 is padded to 00007 and G2's
// "r" is put in upper case. The data file's name has one more ".1" at its end than the go file's.
const char* const kDataName = "FI.DIMN.SENDER.20240903.00007.R.1.1";
const char* const kGoName = "GO.DIMN.SENDER.20240903.00007.R.1";

const std::string& kHead = testing::kDocumentHead;

std::string form(const std::string& inss, const std::string& nature) {
  return testing::formText(inss, nature);
}

std::string standardDocument() {
  return crlf(kHead + form("85073003328", "WORKER") + form("90122445820", "EMPLOYEE") +
              "\n</Dimona>");
}

// A workbook in a fresh folder.
class Folder {
 public:
  // dir_ is initialised before this body runs, so workbookPath() already leads into the fresh
  // folder.
  explicit Folder(const std::string& bytes) { writeBytes(workbookPath(), bytes); }
  std::filesystem::path workbookPath() const { return dir_ / "dimona.xlsx"; }
  const TempDir& dir() const { return dir_; }
  // Can be called again on the same object: the workbook and the stamp stay the same, but a second
  // run finds the data file of the first and moves on to the next number.
  RunOutcome run(RunOptions options = {}) const {
    return runConversion(workbookPath(), kStamp, options);
  }

 private:
  TempDir dir_;
};

// Uses EXPECT and not ASSERT, so the caller goes on after a mismatch and still shows what lies in
// the folder. A run that did not succeed prints its message with the failure.
void expectSuccess(const RunOutcome& outcome, const std::string& dataName,
                   const std::string& goName) {
  EXPECT_EQ(outcome.kind, RunOutcome::Kind::kSuccess) << outcome.message.text;
  EXPECT_EQ(outcome.dataFileName, dataName);
  EXPECT_EQ(outcome.goFileName, goName);
}

// `count` persons from row 6 on, and the document they make: several MiB,
// written through the helper thread in blocks.
std::string manyPersonsSheet(int count) {
  // Person i stands in row 6 + i with number 85073000000 + i, and those whose i is a multiple of 3
  // are employees, the first one included. Check digits are not minded, as numbers that do not fit
  // only give warnings.
  std::string sheet = row(2, row2());
  for (int i = 0; i < count; ++i) {
    sheet += row(6 + i, {{"A", "s:" + std::to_string(85'073'000'000 + i)},
                         {"D", i % 3 == 0 ? "s:Bediende" : "s:Arbeider"}});
  }
  return sheet;
}
// The counterpart of manyPersonsSheet: the numbers and the choice by i % 3 must be kept the same
// in both, or the byte comparison fails.
std::string manyPersonsDocument(int count) {
  std::string document = kHead;
  for (int i = 0; i < count; ++i) {
    document += form(std::to_string(85'073'000'000 + i), i % 3 == 0 ? "EMPLOYEE" : "WORKER");
  }
  return crlf(document + "\n</Dimona>");
}

struct SuccessCase {
  const char* name;
  std::string sheetData;
  std::string dataName;
  std::string goName;
  std::string document;  // empty: not compared
};

// GoogleTest finds this by the type of its argument and uses it to print a failing case, which
// then shows as its name and not as raw bytes or a whole sheet.
void PrintTo(const SuccessCase& c, std::ostream* os) { *os << c.name; }

// Two empty rows in a row end the list: in the third case row 7 is empty, row 8 still counts, and
// rows 9 and 10 end it, so row 11 is ignored. The F2 cases show how the number gets into the
// names: 0 becomes 00001, other values are filled up with zeros to five characters, so 2.5 gives
// 002.5 and -7 gives -0007, and 123456 keeps its six digits. Six thousand persons make a document
// too large for one block.
const SuccessCase kSuccessCases[] = {
    {"two persons", standardSheet(), kDataName, kGoName, standardDocument()},
    {"no person rows", kTitles + row(2, row2()), kDataName, kGoName, crlf(kHead + "</Dimona>")},
    {"data down to the last row, one empty row inside, two after",
     row(2, row2()) + kJan + row(8, {{"A", "s:03110509719"}}) + row(11, {{"A", "s:ignored"}}),
     kDataName, kGoName,
     crlf(kHead + form("85073003328", "WORKER") + form("03110509719", "EMPLOYEE") + "\n</Dimona>")},
    {"F2 zero", row(2, row2With({{"F", "n:0"}})) + kJan, "FI.DIMN.SENDER.20240903.00001.R.1.1",
     "GO.DIMN.SENDER.20240903.00001.R.1", ""},
    {"F2 negative", row(2, row2With({{"F", "n:-7"}})) + kJan, "FI.DIMN.SENDER.20240903.-0007.R.1.1",
     "GO.DIMN.SENDER.20240903.-0007.R.1", ""},
    {"F2 six digits", row(2, row2With({{"F", "n:123456"}})) + kJan,
     "FI.DIMN.SENDER.20240903.123456.R.1.1", "GO.DIMN.SENDER.20240903.123456.R.1", ""},
    {"F2 the text 7", row(2, row2With({{"F", "s:7"}})) + kJan, kDataName, kGoName, ""},
    {"F2 a fraction", row(2, row2With({{"F", "n:2.5"}})) + kJan,
     "FI.DIMN.SENDER.20240903.002.5.R.1.1", "GO.DIMN.SENDER.20240903.002.5.R.1", ""},
    {"six thousand persons", manyPersonsSheet(6000), kDataName, kGoName, manyPersonsDocument(6000)},
    {"sender a number, type in lower case",
     row(2, row2With({{"H", "n:12345"}, {"G", "s:t"}})) + kJan,
     "FI.DIMN.12345.20240903.00007.T.1.1", "GO.DIMN.12345.20240903.00007.T.1", ""},
};

class RunConversionSuccess : public ::testing::TestWithParam<SuccessCase> {};

TEST_P(RunConversionSuccess, WritesThePairBesideTheWorkbook) {
  const SuccessCase& c = GetParam();
  Folder folder(workbook(c.sheetData));
  const RunOutcome outcome = folder.run();
  expectSuccess(outcome, c.dataName, c.goName);
  // The whole set of names is compared, so a temporary file left behind fails the test as surely
  // as a missing go file.
  EXPECT_EQ(folder.dir().names(), (std::set<std::string>{"dimona.xlsx", c.dataName, c.goName}));
  if (!c.document.empty()) {
    EXPECT_EQ(readBytes(folder.dir() / c.dataName), c.document);
  }
  // The go file carries no content; its being there is the whole message.
  EXPECT_EQ(readBytes(folder.dir() / c.goName), "");
}

// GoogleTest wants test names that are unique and made of letters, digits and underscores. The
// names of the cases must therefore still differ once caseName has turned them into test names.
INSTANTIATE_TEST_SUITE_P(ConversionRun, RunConversionSuccess, ::testing::ValuesIn(kSuccessCases),
                         testing::caseName<::testing::TestParamInfo<SuccessCase>>);

// The table expects the same text from a dry run and a real one, so a case holds no more than what
// both must agree on.
struct RefusalCase {
  const char* name;
  std::string bytes;                  // the workbook
  std::vector<std::string> existing;  // files already in the folder
  std::string text;                   // the message; its first line when it has more
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The two messages on row 2 are separate because D2 and E2 may each be empty as long as the other
// is filled in; any other empty cell of that row belongs to the first message.
const std::string kEmptyline1 =
    "Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te verbeteren.";
const std::string kEmptyline2 =
    "Op lijn 2 van het Excel-bestand mogen Instellingsnummer en Referentie niet beiden "
    "tegelijkertijd leeg zijn, gelieve te verbeteren.";
const std::string kNotAWorkbook =
    "Het gekozen bestand is geen geldig Excel-bestand (.xlsx), programma stopt.";

// Row 7 is cut off inside a cell, after row 6 has given a whole person. The error therefore comes
// when the run has already begun on the persons, and what it had written by then must go.
std::string brokenSheet() {
  testing::Parts parts = miniWorkbook(row(2, row2()) + kJan + "<row r=\"7\"><c").parts();
  return testing::zipParts(parts);
}

// Takes away only the part that holds the worksheet. The file is still a zip with the other parts
// of a workbook, so it is refused as damaged and not as something other than a workbook.
std::string withoutSheet() {
  testing::Parts parts = miniWorkbook(standardSheet()).parts();
  std::erase_if(parts, [](const auto& part) { return part.first == "xl/worksheets/sheet1.xml"; });
  return testing::zipParts(parts);
}

// Most cases spoil one cell of a sheet that otherwise converts. Dates are shown as day/month/year,
// so 45536 reads 01/09/2024. The text "8507_x0001_" holds the escape with which a workbook stores
// the control character U+0001, which XML cannot carry. In the last case "abc" is padded to 00abc
// like any other text, but there is no next number to move on to, so the data file in its place
// refuses the workbook.
const RefusalCase kRefusalCases[] = {
    {"not a zip", "PK but not really a workbook", {}, kNotAWorkbook},
    {"no worksheet", withoutSheet(), {}, kNotAWorkbook},
    {"sheet breaks off among the persons", brokenSheet(), {}, kNotAWorkbook},
    {"row 2 empty", workbook(kTitles + kJan), {}, kEmptyline1},
    {"D2 and E2 empty",
     workbook(row(2, row2With({{"D", "-"}, {"E", "-"}})) + kJan),
     {},
     kEmptyline2},
    {"single empty row",
     workbook(standardSheet() + R"(<row r="8"><c r="A8" s="1"/></row>)"),
     {},
     "Er is een lege rij in de excel file, programma stopt."},
    {"A2 a date",
     workbook(row(2, row2With({{"A", "d:45536"}})) + kJan),
     {},
     "Cel A2 bevat de datum 01/09/2024 in plaats van het RSZ-nummer, gelieve te verbeteren."},
    {"C2 a text",
     workbook(row(2, row2With({{"C", "s:30/09/2024"}})) + kJan),
     {},
     "Cel C2 bevat \"30/09/2024\" als tekst en geen datum."},
    {"B2 a number",
     workbook(row(2, row2With({{"B", "n:20240901"}})) + kJan),
     {},
     "Cel B2 bevat het getal 20240901 en geen datum."},
    {"B2 a truth value",
     workbook(row(2, row2With({{"B", "b:1"}})) + kJan),
     {},
     "Cel B2 bevat de waarheidswaarde TRUE en geen datum."},
    {"F2 a date",
     workbook(row(2, row2With({{"F", "d:45642"}})) + kJan),
     {},
     "Cel F2 bevat de datum 16/12/2024 in plaats van het volgnummer, gelieve te verbeteren."},
    {"no national number",
     workbook(standardSheet() + row(8, {{"B", "s:Janssens"}})),
     {},
     "Op lijn 8 van het Excel-bestand ontbreekt het rijksregisternummer in kolom A, gelieve te "
     "verbeteren."},
    {"formula without result",
     workbook(standardSheet() + row(8, {{"A", "s:1"}, {"D", "f:B8"}})),
     {},
     "Cel D8 bevat een formule zonder berekende waarde; open het bestand in Excel, bewaar het "
     "en probeer opnieuw."},
    {"H2 leads out of the folder",
     workbook(row(2, row2With({{"H", "s:../x"}})) + kJan),
     {},
     "Cel H2 bevat \"../x\", met een teken dat niet in een bestandsnaam mag (/ \\ : * ? \" < > | "
     "of "
     "een onzichtbaar teken), gelieve te verbeteren."},
    {"national number with a control character",
     workbook(standardSheet() + row(8, {{"A", "s:8507_x0001_"}})),
     {},
     "Cel A8 bevat \"8507 \", met een teken dat niet in een XML-bestand mag (een onzichtbaar "
     "stuurteken of een ongeldig teken), gelieve te verbeteren."},
    {"F2 no sequence number and its data file exists",
     workbook(row(2, row2With({{"F", "s:abc"}})) + kJan),
     {"FI.DIMN.SENDER.20240903.00abc.R.1.1"},
     "Cel F2 bevat \"abc\" en geen volgnummer, en het bestand "
     "FI.DIMN.SENDER.20240903.00abc.R.1.1 bestaat al, gelieve te verbeteren."},
};

class RunConversionRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RunConversionRefusal, ShowsTheMessageAndLeavesTheFolderAsItWas) {
  const RefusalCase& c = GetParam();
  // A dry run must refuse just what a real run refuses, with the same text. Each gets its own
  // folder, so neither can profit from what the other left.
  for (bool dryRun : {false, true}) {
    SCOPED_TRACE(dryRun ? "dry run" : "run");
    Folder folder(c.bytes);
    for (const std::string& name : c.existing) writeBytes(folder.dir() / name, testing::kEarlierDocument);
    // Taken after the earlier files are written, so they belong to what must still be there.
    const std::set<std::string> before = folder.dir().names();

    const RunOutcome outcome = folder.run({.dryRun = dryRun});
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::kRefused);
    EXPECT_EQ(outcome.message.title, "Fout in Excel bestand ");
    const std::string& text = outcome.message.text;
    // Without a line break, find gives npos and substr then returns the whole text, so messages of
    // one line and of several go through the same check.
    EXPECT_EQ(text.substr(0, text.find('\n')), c.text);
    EXPECT_EQ(folder.dir().names(), before);
    // An unchanged list of names would not show that a file was overwritten, so the content is
    // compared too.
    for (const std::string& name : c.existing) {
      EXPECT_EQ(readBytes(folder.dir() / name), testing::kEarlierDocument);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ConversionRun, RunConversionRefusal, ::testing::ValuesIn(kRefusalCases),
                         testing::caseName<::testing::TestParamInfo<RefusalCase>>);

// The message and the detail are for different readers: the box says in Dutch that the file is
// damaged, while the detail names the part of the workbook where reading stopped.
TEST(ConversionRun, AnUnreadableWorkbookCarriesTheReadersAccount) {
  Folder folder(brokenSheet());
  const RunOutcome outcome = folder.run();
  EXPECT_EQ(outcome.message.text, kNotAWorkbook + "\nhet bestand is beschadigd");
  EXPECT_NE(outcome.detail.find("sheet1.xml"), std::string::npos) << outcome.detail;
}

// The box's second line tells in Dutch why the workbook could not be read.
TEST(ConversionRun, AnUnreadableWorkbookIsToldWhy) {
  // The cases part three reasons: the file cannot be opened, it is no workbook, or it is one but
  // damaged. The last case is the signature of a compound document, filled up with zero bytes to
  // 512, and has a reason of its own because the user can do something about it.
  const struct {
    const char* name;
    std::string bytes;  // none: no file at all
    std::string reason;
  } cases[] = {
      {"no such file", "", "het bestand bestaat niet of kan niet geopend worden"},
      {"not a zip", "plain text, not a workbook", "het bestand is geen Excel-werkmap"},
      {"a zip without workbook", testing::zipParts({{"readme.txt", "hello"}}),
       "het bestand is geen Excel-werkmap"},
      {"its worksheet missing", withoutSheet(), "het bestand is beschadigd"},
      {"a broken sheet", brokenSheet(), "het bestand is beschadigd"},
      {"a compound document: protected, or the older .xls format",
       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0'),
       "het bestand is met een wachtwoord beveiligd of is een oud .xls-bestand; bewaar het in "
       "Excel als .xlsx zonder wachtwoord"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (!c.bytes.empty()) writeBytes(dir / "dimona.xlsx", c.bytes);
    const RunOutcome outcome = runConversion(dir / "dimona.xlsx", kStamp);
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::kRefused);
    EXPECT_EQ(outcome.message.text, kNotAWorkbook + "\n" + c.reason);
    EXPECT_FALSE(outcome.detail.empty()) << "the reader's account, for the command line";
    // A workbook that cannot be read counts as one fout, though none of its cells was found wrong.
    EXPECT_EQ(outcome.fouten, 1u);
  }
}

TEST(ConversionRun, CountsOnPastDataFilesAlreadyThere) {
  // Each case puts data files in the way and expects the first free number after them. From F2's
  // value the run counts up by 1: 7 passes 00007 and 00008 and gives 00009, -1 gives 00000 and 2.5
  // gives 003.5. The text "+07" is first used as typed, padded to +0007, and only the next number
  // is written as a whole number, 00008. Zero stands for 1, so with 00001 taken it gives 00002.
  // 99999 grows to six digits.
  const struct {
    const char* name;
    std::string f2;
    std::vector<std::string> existing;
    std::string sequence;
    std::string note;  // the success box's last line
  } cases[] = {
      {"whole number",
       "n:7",
       {"00007", "00008"},
       "00009",
       "Volgnummer 00009 gebruikt: bestanden met volgnummer 00007 tot en met 00008 bestonden "
       "al."},
      {"text of digits: padded whole number from then on",
       "s:+07",
       {"+0007"},
       "00008",
       "Volgnummer 00008 gebruikt: een bestand met volgnummer +0007 bestond al."},
      {"negative",
       "n:-1",
       {"-0001"},
       "00000",
       "Volgnummer 00000 gebruikt: een bestand met volgnummer -0001 bestond al."},
      {"fraction",
       "n:2.5",
       {"002.5"},
       "003.5",
       "Volgnummer 003.5 gebruikt: een bestand met volgnummer 002.5 bestond al."},
      {"zero counts on from 1",
       "n:0",
       {"00001"},
       "00002",
       "Volgnummer 00002 gebruikt: een bestand met volgnummer 00001 bestond al."},
      {"beyond five digits",
       "n:99999",
       {"99999"},
       "100000",
       "Volgnummer 100000 gebruikt: een bestand met volgnummer 99999 bestond al."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder(workbook(row(2, row2With({{"F", c.f2}})) + kJan));
    for (const std::string& sequence : c.existing) {
      writeBytes(folder.dir() / ("FI.DIMN.SENDER.20240903." + sequence + ".R.1.1"), testing::kEarlierDocument);
    }
    const std::string dataName = "FI.DIMN.SENDER.20240903." + c.sequence + ".R.1.1";
    const std::string goName = "GO.DIMN.SENDER.20240903." + c.sequence + ".R.1";
    // The dry run comes first: it writes nothing, so the real run finds the same folder and must
    // arrive at the same number. The other way round, the dry run would find one more data file
    // and go one further.
    const RunOutcome dryRun = folder.run({.dryRun = true});
    expectSuccess(dryRun, dataName, goName);
    EXPECT_EQ(dryRun.sequenceMoved, c.note);
    const RunOutcome outcome = folder.run();
    expectSuccess(outcome, dataName, goName);
    EXPECT_EQ(outcome.sequenceMoved, c.note);
    // The note on the number is the last line of the box, below the counts. Warnings about row 2
    // or the persons are not in this text.
    EXPECT_EQ(successMessage(outcome).text,
              "Volgende bestanden aangemaakt: \n\n" + dataName + "\n" + goName +
                  "\n\n1 persoon: 1 arbeider, 0 bedienden\n" + c.note);
    for (const std::string& sequence : c.existing) {
      EXPECT_EQ(readBytes(folder.dir() / ("FI.DIMN.SENDER.20240903." + sequence + ".R.1.1")),
                testing::kEarlierDocument);
    }
  }
}

TEST(ConversionRun, AGoFileAloneKeepsTheNumberAndIsEmptied) {
  Folder folder(workbook(standardSheet()));
  // Only a data file takes a number. A go file without one does not, so 00007 is used and the old
  // content has to give way to an empty file.
  writeBytes(folder.dir() / kGoName, "left over");
  const RunOutcome outcome = folder.run();
  expectSuccess(outcome, kDataName, kGoName);
  EXPECT_EQ(outcome.sequenceMoved, "") << "a go file alone does not move the number";
  EXPECT_EQ(readBytes(folder.dir() / kGoName), "");
  EXPECT_EQ(readBytes(folder.dir() / kDataName), standardDocument());
}

// The user's file that a link under the go file's name leads to keeps its
// content; the link is replaced by the go file.
TEST(ConversionRun, ALinkUnderTheGoFilesNameIsNeverWrittenThrough) {
  Folder folder(workbook(standardSheet()));
  writeBytes(folder.dir() / "precious", "the user's");
  // The target is relative, so it is looked up in the folder of the link and leads to the file
  // written just above.
  std::filesystem::create_symlink("precious", folder.dir() / kGoName);
  expectSuccess(folder.run(), kDataName, kGoName);
  EXPECT_EQ(readBytes(folder.dir() / "precious"), "the user's");
  // readBytes would follow a link, so an empty content alone would not prove that the link was
  // replaced; the file it led to is checked for the same reason.
  EXPECT_FALSE(std::filesystem::is_symlink(folder.dir() / kGoName));
  EXPECT_EQ(readBytes(folder.dir() / kGoName), "");
  EXPECT_EQ(folder.dir().names(),
            (std::set<std::string>{"dimona.xlsx", "precious", kDataName, kGoName}));
}

// A folder under the data file's name does not count as an earlier data file: the number stays
// 00007 and the write fails. When the folder has the go file's name, the data file of the same run
// may not stay behind without its partner. Both cases end with the names the folder had before.
TEST(ConversionRun, SomethingInTheWayIsAWriteFailureAndLeavesNothingBehind) {
  const struct {
    const char* folderName;
    std::string text;
  } cases[] = {
      {kDataName, std::string("Het bestand ") + kDataName +
                      " kon niet aangemaakt worden: er bestaat al een map met die naam"},
      {kGoName, std::string("Het bestand ") + kGoName +
                    " kon niet aangemaakt worden: er bestaat al een map met die naam"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folderName);
    Folder folder(workbook(standardSheet()));
    std::filesystem::create_directory(folder.dir() / c.folderName);
    const std::set<std::string> before = folder.dir().names();

    const RunOutcome outcome = folder.run();
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::kWriteFailed);
    EXPECT_EQ(outcome.message.title, "Fout bij aanmaken bestanden");
    EXPECT_EQ(outcome.message.text, c.text);
    // The detail is the system's own text for the error, in English, while the box tells the cause
    // in Dutch.
    EXPECT_EQ(outcome.detail, "Is a directory");
    EXPECT_EQ(folder.dir().names(), before);
  }
}

TEST(ConversionRun, AFolderThatCannotBeWrittenIsAWriteFailure) {
  Folder folder(workbook(standardSheet()));
  // The given permissions replace the old ones, so the folder can still be listed and entered but
  // nothing can be created in it. The workbook was written before this and stays readable.
  std::filesystem::permissions(
      folder.dir().path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::filesystem::path probe = folder.dir() / "probe";
  // Permission bits do not bind every user, so the test tries to create a file before it expects a
  // failure. When that works, the probe is removed and the test is skipped.
  if (std::ofstream(probe)) {
    std::filesystem::remove(probe);
    GTEST_SKIP() << "this user writes into read-only folders (root does)";
  }
  const RunOutcome outcome = folder.run();
  EXPECT_EQ(outcome.kind, RunOutcome::Kind::kWriteFailed);
  EXPECT_EQ(outcome.message.text,
            std::string("Het bestand ") + kDataName +
                " kon niet aangemaakt worden: geen toestemming om het bestand in deze map te "
                "schrijven");
  EXPECT_EQ(outcome.detail, "Permission denied");
  EXPECT_EQ(folder.dir().names(), (std::set<std::string>{"dimona.xlsx"}));
}

// With the data file of number 7 already there, the dry run has to look in the folder to report
// 00008. It must find that number without creating a file to claim it.
TEST(ConversionRun, DryRunWritesNothing) {
  Folder folder(workbook(standardSheet()));
  writeBytes(folder.dir() / kDataName, testing::kEarlierDocument);
  const std::set<std::string> before = folder.dir().names();
  expectSuccess(folder.run({.dryRun = true}), "FI.DIMN.SENDER.20240903.00008.R.1.1",
                "GO.DIMN.SENDER.20240903.00008.R.1");
  EXPECT_EQ(folder.dir().names(), before);
}

TEST(ConversionRun, RunsAtOnceNeverShareANumber) {
  constexpr int kRuns = 8;
  Folder folder(workbook(standardSheet()));
  // Sized before the threads start, so each thread writes an element of its own and the vector
  // never moves while they run.
  std::vector<RunOutcome> outcomes(kRuns);
  {
    // The threads are joined when this vector goes out of scope at the end of the block, so the
    // outcomes are read only after every run has ended.
    std::vector<std::jthread> runs;
    for (int i = 0; i < kRuns; ++i) {
      // i is captured by value, since the loop changes it while the thread may still have to read
      // it.
      runs.emplace_back([&, i] { outcomes[i] = folder.run(); });
    }
  }
  std::set<std::string> expected = {"dimona.xlsx"};
  std::set<std::string> written;
  for (int i = 0; i < kRuns; ++i) {
    // The last five characters are kept: 7 gives "00007" as it is, 14 gives "000014" and so
    // "00014". The runs together must use 7 to 14 without a gap, whichever run gets which number.
    const std::string sequence = "0000" + std::to_string(7 + i);
    const std::string number = sequence.substr(sequence.size() - 5);
    expected.insert("FI.DIMN.SENDER.20240903." + number + ".R.1.1");
    expected.insert("GO.DIMN.SENDER.20240903." + number + ".R.1");
    ASSERT_EQ(outcomes[i].kind, RunOutcome::Kind::kSuccess) << outcomes[i].message.text;
    written.insert(outcomes[i].dataFileName);
  }
  // The names went into a set, so fewer than eight would mean that two runs reported the same
  // file.
  EXPECT_EQ(written.size(), static_cast<std::size_t>(kRuns));
  EXPECT_EQ(folder.dir().names(), expected);
  for (const std::string& name : written) {
    // The number stands in the name but not in the document, so all eight files hold the same
    // bytes; two runs writing into one file would show here.
    EXPECT_EQ(readBytes(folder.dir() / name), standardDocument()) << name;
  }
}

// The outcomes are filled in by hand, with no run behind them, as the text depends on these fields
// alone. The employees are what is left of the persons: 12 with 7 workers gives 5. One is singular
// and zero plural, in both words. The line on the number comes before the notes.
TEST(ConversionRun, SuccessMessageListsBothNamesThenTheCountsAndNotes) {
  const std::string names =
      std::string("Volgende bestanden aangemaakt: \n\n") + kDataName + "\n" + kGoName;
  const struct {
    const char* name;
    std::size_t personen, arbeiders;
    std::string moved;
    std::vector<std::string> notes;
    std::string text;
  } cases[] = {
      {"one worker", 1, 1, "", {}, names + "\n\n1 persoon: 1 arbeider, 0 bedienden"},
      {"twelve", 12, 7, "", {}, names + "\n\n12 personen: 7 arbeiders, 5 bedienden"},
      {"one employee", 1, 0, "", {}, names + "\n\n1 persoon: 0 arbeiders, 1 bediende"},
      {"the number moved and notes", 2, 1, "moved", {"n1", "n2"},
       names + "\n\n2 personen: 1 arbeider, 1 bediende\nmoved\nn1\nn2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome outcome;
    outcome.kind = RunOutcome::Kind::kSuccess;
    outcome.dataFileName = kDataName;
    outcome.goFileName = kGoName;
    outcome.personen = c.personen;
    outcome.arbeiders = c.arbeiders;
    outcome.sequenceMoved = c.moved;
    outcome.notes = c.notes;
    const Message message = successMessage(outcome);
    EXPECT_EQ(message.title, "Dimona bestanden aangemaakt");
    EXPECT_EQ(message.text, c.text);
  }
}

// The published schema of the receiving channel, beside the project's clone.
std::filesystem::path schemaPath() {
  return std::filesystem::path(TESSAVIR_SOURCE_DIR) / ".." / "shared" / "peer" / "Dimona_20231.xsd";
}

// Runs only where both the schema and xmllint are found and is skipped elsewhere, so a pass on
// such a machine says nothing about the schema.
TEST(ConversionRun, DocumentsWithPersonsPassTheChannelsSchema) {
  if (!std::filesystem::exists(schemaPath())) GTEST_SKIP() << "no schema at " << schemaPath();
  if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
  // The second workbook puts characters in D2 that XML must escape, leaves E2 empty and writes
  // "arbeider" in lower case, which is declared as an employee. The third is the example handed to
  // users.
  const std::string workbooks[] = {
      workbook(standardSheet()),
      workbook(row(2, row2With({{"D", "s:A&B <1>"}, {"E", "-"}})) + kJan +
               row(7, {{"A", "n:78031521227"}, {"D", "s:arbeider"}})),
      readBytes(std::filesystem::path(TESSAVIR_SOURCE_DIR) / "examples" / "voorbeeld.xlsx"),
  };
  for (const std::string& bytes : workbooks) {
    Folder folder(bytes);
    const RunOutcome outcome = folder.run();
    ASSERT_EQ(outcome.kind, RunOutcome::Kind::kSuccess) << outcome.message.text;
    // The paths are quoted for the shell, and 2>&1 puts xmllint's complaints in the same stream as
    // its other output.
    const std::string command = "xmllint --noout --schema '" + schemaPath().string() + "' '" +
                                (folder.dir() / outcome.dataFileName).string() + "' 2>&1";
    // xmllint ends with 0 only when the document validates; otherwise the document itself is
    // printed with the failure.
    EXPECT_EQ(std::system(command.c_str()), 0) << readBytes(folder.dir() / outcome.dataFileName);
  }
}

// Row 2 as the checks accept it: a registration number with fitting check
// digits, a sender of six digits.
Cells acceptedRow2() { return row2With({{"A", "n:175110801"}, {"H", "s:000123"}}); }

const char* const kAcceptedDataName = "FI.DIMN.000123.20240903.00007.R.1.1";
const std::string kAcceptedNames =
    "Volgende bestanden aangemaakt: \n\nFI.DIMN.000123.20240903.00007.R.1.1\n"
    "GO.DIMN.000123.20240903.00007.R.1";
// The success box of a pair that declares Jan and Els.
const std::string kAcceptedBox = kAcceptedNames + "\n\n2 personen: 1 arbeider, 1 bediende";

// Each problem as "fout: ..." or "waarschuwing: ...", each of its details
// after it as "  ...".
std::vector<std::string> textsOf(const std::vector<Problem>& problems) {
  std::vector<std::string> texts;
  for (const Problem& problem : problems) {
    texts.push_back(std::string(problemPrefix(problem.kind)) + problem.text);
    // Details are indented by two spaces, so a line that belongs to the problem above it cannot be
    // taken for a problem of its own.
    for (const std::string& detail : problem.details) texts.push_back("  " + detail);
  }
  return texts;
}

// Made as a new user makes it with a spreadsheet program's defaults: numbers
// typed as numbers, words typed in lower case.
std::string defaultsWorkbook() {
  // Each row draws its own warnings. A2's check digits do not fit and H2 has lost its zeros. Row
  // 6's number has lost its leading zero and, once restored, equals the one in row 9. Row 7 has 11
  // digits but with dots and a dash, row 8 ends in 91 where 90 would fit, and "arbeider" and
  // "Arbeider " are both not exactly "Arbeider".
  return workbook(row(2, row2With({{"A", "n:123456789"}, {"G", "s:t"}, {"H", "n:123"}})) +
                  row(6, {{"A", "n:5031512367"}, {"B", "s:Peeters"}, {"D", "s:arbeider"}}) +
                  row(7, {{"A", "s:88.02.29-999.90"}, {"D", "s:Bediende"}}) +
                  row(8, {{"A", "n:88022999991"}, {"D", "s:Arbeider "}}) +
                  row(9, {{"A", "s:05031512367"}, {"D", "s:Arbeider"}}));
}

// The lines stand in sheet order. Row 9 is the one reported as double, because row 6 was seen
// first, and its number is shown as restored and not as typed.
const std::vector<std::string> kDefaultsProblems = {
    "waarschuwing: Cel A2 bevat het RSZ-nummer 123456789, maar het controlegetal (de laatste 2 "
    "cijfers) klopt niet; Dimona zal de aangiften weigeren.",
    "waarschuwing: Cel H2 bevat \"123\" als afzender in de bestandsnamen; Dimona verwacht 6 "
    "cijfers, zoals 000123 (vul het in als tekst).",
    "waarschuwing: Cel A6 bevat het rijksregisternummer 5031512367 als getal, zonder de 0 "
    "vooraan; het wordt aangegeven als 05031512367.",
    "waarschuwing: Cel D6 bevat \"arbeider\" en niet precies \"Arbeider\" of \"Bediende\"; de "
    "persoon is aangegeven als bediende (EMPLOYEE).",
    "waarschuwing: Cel A7 bevat \"88.02.29-999.90\" en dat is geen rijksregisternummer van 11 "
    "cijfers; Dimona zal deze aangifte weigeren.",
    "waarschuwing: Cel A8 bevat het rijksregisternummer 88022999991, maar het controlegetal (de "
    "laatste 2 cijfers) klopt niet; Dimona zal deze aangifte weigeren.",
    "waarschuwing: Cel D8 bevat \"Arbeider \" en niet precies \"Arbeider\" of \"Bediende\"; de "
    "persoon is aangegeven als bediende (EMPLOYEE).",
    "waarschuwing: Op lijn 9 staat hetzelfde rijksregisternummer 05031512367 als op lijn 6; "
    "Dimona zal de tweede aangifte weigeren.",
};

TEST(ConversionRun, WarnsOfEveryProblemAndWritesThePair) {
  Folder folder(defaultsWorkbook());
  const RunOutcome outcome = folder.run();
  expectSuccess(outcome, "FI.DIMN.123.20240903.00007.T.1.1", "GO.DIMN.123.20240903.00007.T.1");
  EXPECT_EQ(textsOf(outcome.problems), kDefaultsProblems);
  EXPECT_EQ(outcome.fouten, 0u);
  // Counts warnings, not rows: row 6 and row 8 have two each.
  EXPECT_EQ(outcome.waarschuwingen, kDefaultsProblems.size());
  EXPECT_EQ(outcome.problemsNotListed, 0u);

  // Warnings do not change what is declared. Row 7's number goes into the document with its dots,
  // the doubled person is declared twice, and only the lost zero of row 6 is put back. A column D
  // that is not exactly "Arbeider" gives EMPLOYEE.
  std::string expected = kHead;
  for (const auto& [inss, nature] : {std::pair{"05031512367", "EMPLOYEE"},
                                     {"88.02.29-999.90", "EMPLOYEE"},
                                     {"88022999991", "EMPLOYEE"},
                                     {"05031512367", "WORKER"}}) {
    expected += form(inss, nature);
  }
  EXPECT_EQ(readBytes(folder.dir() / outcome.dataFileName), crlf(expected + "\n</Dimona>"));
}

TEST(ConversionRun, ARefusalShowsTheFirstFoutAndListsTheOthers) {
  // Every problem at once: both messages of row 2, the person rows', the
  // single empty row, and the warnings among them, each once.
  Folder folder(workbook(row(2, row2With({{"A", "-"}, {"D", "-"}, {"E", "-"}, {"H", "n:1"}})) +
                         row(6, {{"A", "n:5031512367"}}) + row(7, {{"B", "s:Janssens"}}) +
                         row(8, {{"A", "n:85073003328"}, {"D", "f:X8"}}) +
                         row(9, {{"A", "s:x"}, {"D", "s:Arbeider"}}) + row(11, {{"A", "s:y"}})));
  // Both runs can share one folder here, because neither is allowed to write anything into it.
  for (bool dryRun : {false, true}) {
    SCOPED_TRACE(dryRun ? "dry run" : "run");
    const std::set<std::string> before = folder.dir().names();
    const RunOutcome outcome = folder.run({.dryRun = dryRun});
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::kRefused);
    EXPECT_EQ(outcome.message.title, "Fout in Excel bestand ");
    // The first fout goes to the box with its details and is left out of the list below. D2 and E2
    // are empty as well but are told in the second message, so only A2 is named here.
    EXPECT_EQ(outcome.message.text, kEmptyline1 + "\nCel A2 (RSZ-nummer werkgever) is leeg.");
    EXPECT_EQ(textsOf(outcome.problems),
              (std::vector<std::string>{
                  "fout: " + kEmptyline2,
                  "  Cel D2 (Instellingsnummer) is leeg.",
                  "  Cel E2 (Referentie) is leeg.",
                  "waarschuwing: Cel H2 bevat \"1\" als afzender in de bestandsnamen; Dimona "
                  "verwacht 6 cijfers, zoals 000123 (vul het in als tekst).",
                  "waarschuwing: Cel A6 bevat het rijksregisternummer 5031512367 als getal, "
                  "zonder de 0 vooraan; het wordt aangegeven als 05031512367.",
                  "waarschuwing: Cel D6 is leeg; de persoon is aangegeven als bediende "
                  "(EMPLOYEE).",
                  "fout: Op lijn 7 van het Excel-bestand ontbreekt het rijksregisternummer in "
                  "kolom A, gelieve te verbeteren.",
                  "fout: Cel D8 bevat een formule zonder berekende waarde; open het bestand in "
                  "Excel, bewaar het en probeer opnieuw.",
                  "waarschuwing: Cel A9 bevat \"x\" en dat is geen rijksregisternummer van 11 "
                  "cijfers; Dimona zal deze aangifte weigeren.",
                  "waarschuwing: Cel A11 bevat \"y\" en dat is geen rijksregisternummer van 11 "
                  "cijfers; Dimona zal deze aangifte weigeren.",
                  "waarschuwing: Cel D11 is leeg; de persoon is aangegeven als bediende "
                  "(EMPLOYEE).",
                  "fout: Er is een lege rij in de excel file, programma stopt.",
                  "  Lijn 10 is leeg; verwijder die rij (rechtsklik op rijnummer 10, "
                  "Verwijderen) of vul ze in.",
              }));
    // Five with the one in the box: both messages on row 2, the missing number in row 7, the
    // formula in row 8 and the empty row 10. The four others are in the list. Row 11 is still
    // checked, as a single empty row does not end the walk.
    EXPECT_EQ(outcome.fouten, 5u);
    EXPECT_EQ(outcome.waarschuwingen, 6u);
    EXPECT_EQ(folder.dir().names(), before);
  }
}

TEST(ConversionRun, AFoutAmongManyPersonsWritesNothingAndTheWalkGoesOn) {
  // Thousands of persons on either side of the first fout: the helper thread
  // has written some of them when it is told to stop, and the file it wrote
  // into is gone; the persons after the fout are still checked.
  constexpr int kPersons = 3000;
  std::string sheet = row(2, row2());
  // The row number doubles as the end of the national number, so each person has a different one
  // and no doubles are reported.
  const auto person = [&](int at) {
    sheet += row(at, {{"A", "s:" + std::to_string(85'073'000'000 + at)}, {"D", "s:Arbeider"}});
  };
  for (int at = 6; at < 6 + kPersons; ++at) person(at);
  // Persons fill rows 6 to 3005, so this row without a number is 3006. The second group fills 3007
  // to 6006, and the last row without a number is 6007.
  sheet += row(6 + kPersons, {{"B", "s:Janssens"}});
  for (int at = 7 + kPersons; at < 7 + 2 * kPersons; ++at) person(at);
  sheet += row(7 + 2 * kPersons, {{"B", "s:Peeters"}});
  Folder folder(workbook(sheet));

  const RunOutcome outcome = folder.run();
  EXPECT_EQ(outcome.kind, RunOutcome::Kind::kRefused);
  EXPECT_EQ(outcome.message.text,
            "Op lijn 3006 van het Excel-bestand ontbreekt het "
            "rijksregisternummer in kolom A, gelieve te verbeteren.");
  EXPECT_EQ(outcome.fouten, 2u);  // row 6007's too
  // The persons after the first fout are counted too, 6000 together. The two rows without a
  // national number are not.
  EXPECT_EQ(outcome.personen, 2u * kPersons);
  EXPECT_EQ(folder.dir().names(), std::set<std::string>{"dimona.xlsx"});
}

// The listener is told of each problem as it is found, the first fout included. Within row 2 the
// fout on C2 comes before the warnings on A2 and H2, so sheet order holds between rows, with the
// fouten of row 2 ahead of its warnings.
TEST(ConversionRun, TheListenerHearsEveryProblemInSheetOrder) {
  Folder folder(workbook(row(2, row2With({{"C", "s:eind"}})) +
                         row(6, {{"A", "s:x"}, {"D", "s:Bediende"}}) +
                         row(7, {{"B", "s:Janssens"}})));
  std::vector<Problem> heard;
  const RunOutcome outcome =
      folder.run({.onProblem = [&](const Problem& problem) { heard.push_back(problem); }});
  EXPECT_EQ(textsOf(heard),
            (std::vector<std::string>{
                "fout: Cel C2 bevat \"eind\" als tekst en geen datum.",
                "waarschuwing: Cel A2 bevat het RSZ-nummer 123456789, maar het controlegetal (de "
                "laatste 2 cijfers) klopt niet; Dimona zal de aangiften weigeren.",
                "waarschuwing: Cel H2 bevat \"SENDER\" als afzender in de bestandsnamen; Dimona "
                "verwacht 6 cijfers, zoals 000123 (vul het in als tekst).",
                "waarschuwing: Cel A6 bevat \"x\" en dat is geen rijksregisternummer van 11 "
                "cijfers; Dimona zal deze aangifte weigeren.",
                "fout: Op lijn 7 van het Excel-bestand ontbreekt het rijksregisternummer in kolom "
                "A, gelieve te verbeteren.",
            }));
  EXPECT_EQ(outcome.message.text, "Cel C2 bevat \"eind\" als tekst en geen datum.");
  // The first fout is in the box and so not in the list. It was also the first problem heard in
  // this workbook, which is why the comparison starts one further.
  EXPECT_EQ(outcome.problems, std::vector<Problem>(heard.begin() + 1, heard.end()));
}

// Rows 6 to 1205 give one warning each and row 1206 the only fout. The fout goes to the box, 1000
// warnings are listed, and the 200 left over are only counted.
TEST(ConversionRun, ListsAThousandProblemsAndCountsTheRest) {
  std::string sheet = row(2, acceptedRow2());
  for (int r = 6; r < 6 + 1200; ++r) sheet += row(r, {{"A", "s:x"}, {"D", "s:Arbeider"}});
  // The fout comes after the list is already full, yet it has to reach the box: the limit holds
  // for the list, not for what refuses the workbook.
  Folder folder(workbook(sheet + row(1206, {{"B", "s:geen nummer"}})));
  const RunOutcome outcome = folder.run();
  EXPECT_EQ(outcome.kind, RunOutcome::Kind::kRefused);
  EXPECT_EQ(outcome.message.text,
            "Op lijn 1206 van het Excel-bestand ontbreekt het rijksregisternummer in kolom A, "
            "gelieve te verbeteren.");
  EXPECT_EQ(outcome.problems.size(), kProblemsListed);
  EXPECT_EQ(outcome.problemsNotListed, 200u);
  EXPECT_EQ(outcome.fouten, 1u);
  EXPECT_EQ(outcome.waarschuwingen, 1200u);
  // The list keeps the first problems and not the latest: the thousandth warning is that of row 6
  // + 999 = 1005. The repeated "x" is not reported as a double, since it is no national number.
  EXPECT_EQ(outcome.problems.back().text,
            "Cel A1005 bevat \"x\" en dat is geen rijksregisternummer van 11 cijfers; Dimona zal "
            "deze aangifte weigeren.");
}

// A lost leading zero is the mildest of the warnings, as the run mends it itself, and strict still
// refuses the workbook for it.
TEST(ConversionRun, StrictRefusesWarningsAndWritesNothing) {
  const struct {
    const char* name;
    std::string sheet;
    RunOutcome::Kind kind;
  } cases[] = {
      {"a warning", row(2, acceptedRow2()) + row(6, {{"A", "n:5031512367"}, {"D", "s:Arbeider"}}),
       RunOutcome::Kind::kRefused},
      {"no warning", row(2, acceptedRow2()) + row(6, {{"A", "n:85073003328"}, {"D", "s:Arbeider"}}),
       RunOutcome::Kind::kSuccess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder(workbook(c.sheet));
    const RunOutcome outcome = folder.run({.strict = true});
    EXPECT_EQ(outcome.kind, c.kind);
    if (c.kind == RunOutcome::Kind::kRefused) {
      // The box holds a fout and there is none, so the text stays empty and the reason is found in
      // the list of problems only.
      EXPECT_EQ(outcome.message.text, "") << "no fout to show: the warnings refuse";
      EXPECT_EQ(textsOf(outcome.problems),
                std::vector<std::string>{
                    "waarschuwing: Cel A6 bevat het rijksregisternummer 5031512367 als getal, "
                    "zonder de 0 vooraan; het wordt aangegeven als 05031512367."});
      EXPECT_EQ(folder.dir().names(), (std::set<std::string>{"dimona.xlsx"}));
    } else {
      EXPECT_EQ(folder.dir().names(), (std::set<std::string>{"dimona.xlsx", kAcceptedDataName,
                                                             "GO.DIMN.000123.20240903.00007.R.1"}));
    }
  }
}

// The number moving on is news, not a problem: it never refuses the workbook.
TEST(ConversionRun, TheNumberMovingOnIsNoWarning) {
  Folder folder(workbook(row(2, acceptedRow2()) + kJan + kEls));
  // The earlier document must not declare Jan or Els for this sender, employer and period, or the
  // run would warn of a second declaration and strict would refuse the workbook.
  writeBytes(folder.dir() / kAcceptedDataName, testing::kEarlierDocument);
  const RunOutcome outcome = folder.run({.strict = true});
  expectSuccess(outcome, "FI.DIMN.000123.20240903.00008.R.1.1",
                "GO.DIMN.000123.20240903.00008.R.1");
  EXPECT_EQ(outcome.waarschuwingen, 0u);
  EXPECT_TRUE(outcome.problems.empty());
  EXPECT_EQ(outcome.sequenceMoved,
            "Volgnummer 00008 gebruikt: een bestand met volgnummer 00007 bestond al.");
}

// --- Asking before a pair with warnings is written ---

// Jan, Els, and Els again: one warning.
std::string oneWarningSheet() {
  // Row 8 repeats the number of row 7. Everything else is as the checks accept it, so this double
  // is the one thing the user can be asked about.
  return row(2, acceptedRow2()) + kJan + kEls +
         row(8, {{"A", "n:90122445820"}, {"D", "s:Bediende"}});
}

TEST(ConversionRun, AsksOnceTheWholeWorkbookIsCheckedAndWritesOnlyWhenToldTo) {
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "Aanmaken" : "Niet aanmaken");
    Folder folder(workbook(oneWarningSheet()));
    std::vector<RunOutcome> asked;
    std::set<std::string> namesWhileAsked;
    // The callback gets the outcome as it stands once the whole sheet is checked, and its answer
    // decides whether the pair is written. It keeps a copy, to be looked at after the run, and
    // lists the folder while the run waits for the answer.
    const RunOutcome outcome = folder.run({.confirmWarnings = [&](const RunOutcome& found) {
      asked.push_back(found);
      namesWhileAsked = folder.dir().names();
      return answer;
    }});
    // ASSERT and not EXPECT, as asked[0] is read next and must exist.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(textsOf(asked[0].problems),
              std::vector<std::string>{"waarschuwing: Op lijn 8 staat hetzelfde "
                                       "rijksregisternummer 90122445820 als op lijn 7; Dimona zal "
                                       "de tweede aangifte weigeren."});
    EXPECT_EQ(asked[0].waarschuwingen, 1u);
    EXPECT_EQ(asked[0].personen, 3u);
    // Jan is the only worker; Els counts twice among the three persons, as the double is declared
    // as well.
    EXPECT_EQ(asked[0].arbeiders, 1u);
    // Nothing has a name yet while the user makes up their mind.
    for (const std::string& name : namesWhileAsked) {
      // Looks at the beginnings of the names only: a temporary file under another name may be
      // there while the run waits.
      EXPECT_FALSE(name.starts_with("FI.") || name.starts_with("GO.")) << name;
    }
    if (answer) {
      expectSuccess(outcome, kAcceptedDataName, "GO.DIMN.000123.20240903.00007.R.1");
      EXPECT_EQ(outcome.waarschuwingen, 1u);
    } else {
      // Declining is an outcome of its own, neither a refusal nor a failure to write, and it names
      // no files.
      EXPECT_EQ(outcome.kind, RunOutcome::Kind::kDeclined);
      EXPECT_EQ(outcome.dataFileName, "");
      // What the run had prepared is removed again after the answer no.
      EXPECT_EQ(folder.dir().names(), std::set<std::string>{"dimona.xlsx"});
      // No number was used: the next run takes F2's own.
      expectSuccess(folder.run(), kAcceptedDataName, "GO.DIMN.000123.20240903.00007.R.1");
    }
  }
}

// The question is asked only when a pair with warnings is about to be written. Strict and a fout
// refuse the workbook before that, a dry run writes nothing, and without warnings there is nothing
// to ask.
TEST(ConversionRun, AsksNothingWithoutWarningsNorWhenNothingIsToBeWritten) {
  const struct {
    const char* name;
    std::string sheet;
    RunOptions options;
    RunOutcome::Kind kind;
  } cases[] = {
      {"no warning", row(2, acceptedRow2()) + kJan + kEls, {}, RunOutcome::Kind::kSuccess},
      {"a dry run", oneWarningSheet(), {.dryRun = true}, RunOutcome::Kind::kSuccess},
      {"strict", oneWarningSheet(), {.strict = true}, RunOutcome::Kind::kRefused},
      {"a fout", oneWarningSheet() + row(9, {{"B", "s:Maes"}}), {}, RunOutcome::Kind::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder(workbook(c.sheet));
    // The cases are const, so the callback is set in a copy of the options.
    RunOptions options = c.options;
    int asked = 0;
    // The comma counts the call and then answers yes. A question asked by mistake could thus still
    // end in the expected kind, and the count is what shows it.
    options.confirmWarnings = [&](const RunOutcome&) { return ++asked, true; };
    EXPECT_EQ(folder.run(options).kind, c.kind);
    EXPECT_EQ(asked, 0);
  }
}

// Of a thousand persons, i = 0, 3, ... 999 are employees, 334 of them, which leaves 666 workers.
// In the case with persons below the list, rows 7 to 9 are empty, so the worker in row 10 is not
// counted. The counts follow what is declared: "arbeider" in lower case is no worker.
TEST(ConversionRun, CountsThePersonsDeclaredAndTheWorkersAmongThem) {
  const struct {
    const char* name;
    std::string sheet;
    std::size_t personen, arbeiders;
  } cases[] = {
      {"Jan and Els", row(2, acceptedRow2()) + kJan + kEls, 2, 1},
      {"many, in blocks", manyPersonsSheet(1000), 1000, 666},
      {"arbeider in lower case is an employee",
       row(2, acceptedRow2()) + row(6, {{"A", "s:85073003328"}, {"D", "s:arbeider"}}), 1, 0},
      {"persons below the list are not declared",
       row(2, acceptedRow2()) + kJan + row(10, {{"A", "s:90122445820"}, {"D", "s:Arbeider"}}), 1,
       1},
      {"none", row(2, acceptedRow2()), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder(workbook(c.sheet));
    // Both ways must give the same counts, though the dry run leaves no document behind.
    for (const bool dryRun : {true, false}) {
      const RunOutcome outcome = folder.run({.dryRun = dryRun});
      EXPECT_EQ(outcome.kind, RunOutcome::Kind::kSuccess);
      EXPECT_EQ(outcome.personen, c.personen);
      EXPECT_EQ(outcome.arbeiders, c.arbeiders);
    }
  }
}

// --- Persons declared in an earlier data file ---

TEST(ConversionRun, WarnsOfPersonsTheDataFileOfAnEarlierRunDeclares) {
  // The lost leading zero of row 6 is mended the same both times.
  Folder folder(workbook(row(2, acceptedRow2()) +
                         row(6, {{"A", "n:5031512367"}, {"D", "s:Arbeider"}}) + kEls));
  const RunOutcome first = folder.run();
  expectSuccess(first, kAcceptedDataName, "GO.DIMN.000123.20240903.00007.R.1");
  // Kept to show at the end that the later runs only read the first data file and never changed
  // it.
  const std::string earlier = readBytes(folder.dir() / kAcceptedDataName);

  // The dry run goes first, so both runs find only the data file of number 7 and both arrive at
  // 00008. After the real run there would be two earlier files.
  for (bool dryRun : {true, false}) {
    SCOPED_TRACE(dryRun ? "dry run" : "run");
    const RunOutcome again = folder.run({.dryRun = dryRun});
    expectSuccess(again, "FI.DIMN.000123.20240903.00008.R.1.1",
                  "GO.DIMN.000123.20240903.00008.R.1");
    // Row 6 is compared by its restored number, 05031512367, as that is what the first data file
    // holds; comparing the cell's 5031512367 would miss it. Each person gets a line of their own,
    // naming the row and the earlier file.
    EXPECT_EQ(textsOf(again.problems),
              (std::vector<std::string>{
                  "waarschuwing: Cel A6 bevat het rijksregisternummer 5031512367 als getal, "
                  "zonder de 0 vooraan; het wordt aangegeven als 05031512367.",
                  "waarschuwing: Lijn 6: 05031512367 staat al in "
                  "FI.DIMN.000123.20240903.00007.R.1.1 voor een overlappende periode; Dimona zal "
                  "de tweede aangifte weigeren.",
                  "waarschuwing: Lijn 7: 90122445820 staat al in "
                  "FI.DIMN.000123.20240903.00007.R.1.1 voor een overlappende periode; Dimona zal "
                  "de tweede aangifte weigeren.",
              }));
    EXPECT_EQ(again.sequenceMoved,
              "Volgnummer 00008 gebruikt: een bestand met volgnummer 00007 bestond al.");
    // The earlier file was read without trouble, and the number moving on has its own field, so
    // there is nothing to note.
    EXPECT_TRUE(again.notes.empty());
  }
  EXPECT_EQ(readBytes(folder.dir() / kAcceptedDataName), earlier);
}

// A person is declared twice only when sender, type, employer and an overlapping period agree, so
// each unwarned case changes one of these. The number in the name does not matter: with F2 at 3
// the earlier file is 00003, the new one 00007, and Jan is still reported.
TEST(ConversionRun, ComparesOnlyWithDataFilesOfTheSameSenderTypeEmployerAndPeriod) {
  const struct {
    const char* name;
    Cells earlierRow2;
    bool warned;
  } cases[] = {
      {"the same row 2", acceptedRow2(), true},
      {"another day's run, another number", row2With({{"A", "n:175110801"}, {"H", "s:000123"},
                                                       {"F", "n:3"}}),
       true},
      {"a test file", row2With({{"A", "n:175110801"}, {"H", "s:000123"}, {"G", "s:T"}}), false},
      {"another sender", row2With({{"A", "n:175110801"}, {"H", "s:000124"}}), false},
      {"another employer", row2With({{"A", "n:100006"}, {"H", "s:000123"}}), false},
      // 2024-10-01 to 2024-10-31.
      {"the next month", row2With({{"A", "n:175110801"}, {"H", "s:000123"}, {"B", "d:45566"},
                                   {"C", "d:45596"}}),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier data file is made by a real run on the earlier row 2, so it has exactly the form
    // that later runs have to read.
    Folder folder(workbook(row(2, c.earlierRow2) + kJan));
    const RunOutcome earlier = folder.run();
    ASSERT_EQ(earlier.kind, RunOutcome::Kind::kSuccess) << earlier.message.text;
    // Overwrites the workbook in the same folder, where the data file of the first run still lies.
    writeBytes(folder.workbookPath(), workbook(row(2, acceptedRow2()) + kJan));
    const RunOutcome outcome = folder.run();
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::kSuccess);
    // One warning at most, as Jan is the only person and the second row 2 draws none itself.
    EXPECT_EQ(outcome.waarschuwingen, c.warned ? 1u : 0u) << ::testing::PrintToString(
        textsOf(outcome.problems));
  }
}

TEST(ConversionRun, AnEarlierDataFileThatCannotBeReadIsNotedAndPassedOver) {
  Folder folder(workbook(row(2, acceptedRow2()) + kJan + kEls));
  // The name fits the sender and the type, so the run tries to read it, but the XML breaks off
  // after two opening tags. Its date and number differ from this run's, so it takes no number
  // away.
  writeBytes(folder.dir() / "FI.DIMN.000123.20240801.00001.R.1.1", "<Dimona><Form>");
  const RunOutcome outcome = folder.run();
  expectSuccess(outcome, kAcceptedDataName, "GO.DIMN.000123.20240903.00007.R.1");
  // A file that could not be compared is a note and not a warning, so by itself it does not lead
  // to a question or a refusal under strict.
  EXPECT_EQ(outcome.waarschuwingen, 0u);
  const std::string note =
      "Het bestand FI.DIMN.000123.20240801.00001.R.1.1 kon niet gelezen worden (het is beschadigd "
      "of is geen Dimona-aangifte); wie erin staat, is niet nagekeken op een dubbele aangifte.";
  EXPECT_EQ(outcome.notes, std::vector<std::string>{note});
  EXPECT_EQ(successMessage(outcome).text, kAcceptedBox + "\n" + note);
}

// Where a run used to say nothing or too little: each of these workbooks
// gets its lines, in sheet order, in the box and in the list.
struct TellsCase {
  const char* name;
  MiniWorkbook book;
  RunOutcome::Kind kind;
  std::string box;                    // the box's text: the first fout's, or the success box's
  std::vector<std::string> problems;  // the further problems, as textsOf() gives them
};

void PrintTo(const TellsCase& c, std::ostream* os) { *os << c.name; }

const std::string kJanEls = kJan + kEls;

// The first worksheet as the template leaves it; the filled-in one after it.
MiniWorkbook filledInSheetSecond(const std::string& firstSheet) {
  // Only the first worksheet is read, so the persons in the second, named "Ingevuld", are never
  // declared. What matters is whether the run tells the user about them.
  MiniWorkbook book = miniWorkbook(firstSheet);
  book.moreSheets = {"Ingevuld"};
  book.moreSheetData = row(2, acceptedRow2()) + kJanEls;
  return book;
}

// The first message on row 2 is missing here because it is the first fout and so stands in the
// box. The warning that there are no persons follows the fouten of row 2, as the walk comes to row
// 6 later.
const std::vector<std::string> kRow2Empty = {
    "fout: " + kEmptyline2,
    "  Cel D2 (Instellingsnummer) is leeg.",
    "  Cel E2 (Referentie) is leeg.",
    "waarschuwing: Vanaf lijn 6 staat geen enkele persoon in het Excel-bestand; Dimona weigert "
    "een bestand zonder aangiften.",
};
// Names the empty cells one by one, except D2 and E2. Those are allowed to be empty singly and are
// told in the second message.
const std::string kRow2EmptyBox =
    kEmptyline1 +
    "\nCel A2 (RSZ-nummer werkgever) is leeg.\nCel B2 (Begindatum) is leeg.\nCel C2 (Einddatum) "
    "is leeg.\nCel F2 (Volgnummer) is leeg.\nCel G2 (Bestandstype) is leeg.\nCel H2 (Afzender) "
    "is leeg.";

// Takes the lines by value, so the shared kRow2Empty is not changed.
std::vector<std::string> plus(std::vector<std::string> lines, const std::string& line) {
  lines.push_back(line);
  return lines;
}

// Persons end at row 7 in most cases. Formatted cells without a value make a row empty but stored:
// row 8 alone is then a single empty row and refuses the workbook, while 8 and 9 together end the
// list. A value in column K of row 30 is no person and goes unmentioned. The hint about the wrong
// worksheet needs three things at once: nothing in row 2, no persons, and more than one worksheet;
// the last three cases each lack one of them.
const TellsCase kTellsCases[] = {
    {"persons below the two empty rows that ended the walk",
     miniWorkbook(row(2, acceptedRow2()) + kJanEls + row(10, {{"A", "s:90122445820"}}) +
                  row(12, {{"B", "s:Maes"}})),
     RunOutcome::Kind::kSuccess,
     kAcceptedBox,
     {"waarschuwing: Onder de lege rijen 8 en 9 staan nog personen (lijn 10 tot 12); zij zijn "
      "niet aangegeven."}},
    {"one person below",
     miniWorkbook(row(2, acceptedRow2()) + kJanEls + row(10, {{"A", "s:90122445820"}})),
     RunOutcome::Kind::kSuccess,
     kAcceptedBox,
     {"waarschuwing: Onder de lege rijen 8 en 9 staat nog een persoon (lijn 10); die is niet "
      "aangegeven."}},
    {"formatted empty rows below the list are no persons",
     miniWorkbook(row(2, acceptedRow2()) + kJanEls +
                  R"(<row r="8"><c r="A8" s="1"/></row><row r="9"><c r="D9" s="1"/></row>)"
                  R"(<row r="30"><c r="K30"><v>1</v></c></row>)"),
     RunOutcome::Kind::kSuccess,
     kAcceptedBox,
     {}},
    {"column D empty",
     miniWorkbook(row(2, acceptedRow2()) + kJan + row(7, {{"A", "n:90122445820"}})),
     RunOutcome::Kind::kSuccess,
     kAcceptedBox,
     {"waarschuwing: Cel D7 is leeg; de persoon is aangegeven als bediende (EMPLOYEE)."}},
    {"F2 a fraction gives its text to the names",
     miniWorkbook(row(2, row2With({{"A", "n:175110801"}, {"H", "s:000123"}, {"F", "n:1.5"}})) +
                  kJanEls),
     RunOutcome::Kind::kSuccess,
     "Volgende bestanden aangemaakt: \n\nFI.DIMN.000123.20240903.001.5.R.1.1\n"
     "GO.DIMN.000123.20240903.001.5.R.1\n\n2 personen: 1 arbeider, 1 bediende",
     {"waarschuwing: Cel F2 bevat \"1.5\" en dat is geen geheel getal van minstens 1; de "
      "bestandsnamen krijgen volgnummer 001.5."}},
    {"G2 quoted as typed",
     miniWorkbook(row(2, row2With({{"A", "n:175110801"}, {"H", "s:000123"}, {"G", "s:real "}})) +
                  kJanEls),
     RunOutcome::Kind::kSuccess,
     "Volgende bestanden aangemaakt: \n\nFI.DIMN.000123.20240903.00007.REAL .1.1\n"
     "GO.DIMN.000123.20240903.00007.REAL .1\n\n2 personen: 1 arbeider, 1 bediende",
     {"waarschuwing: Cel G2 bevat \"real \" als bestandstype; dat moet T (test) of R (echt) "
      "zijn."}},
    {"a formatted empty row below the data: how to mend it",
     miniWorkbook(row(2, acceptedRow2()) + kJanEls + R"(<row r="8"><c r="B8" s="1"/></row>)"),
     RunOutcome::Kind::kRefused,
     "Er is een lege rij in de excel file, programma stopt.\nLijn 8 is leeg, maar het werkblad "
     "bewaart er nog opgemaakte cellen, zoals een rekenblad onder de gegevens achterlaat; "
     "verwijder die rij (rechtsklik op rijnummer 8, Verwijderen).",
     {}},
    {"an empty row between the persons",
     miniWorkbook(row(2, acceptedRow2()) + kJan +
                  row(8, {{"A", "n:90122445820"}, {"D", "s:Arbeider"}})),
     RunOutcome::Kind::kRefused,
     "Er is een lege rij in de excel file, programma stopt.\nLijn 7 is leeg; verwijder die rij "
     "(rechtsklik op rijnummer 7, Verwijderen) of vul ze in.",
     {}},
    {"the filled-in worksheet is not the first", filledInSheetSecond(kTitles),
     RunOutcome::Kind::kRefused, kRow2EmptyBox,
     plus(kRow2Empty,
          "fout: Het eerste werkblad, \"Blad1\", is het enige dat gelezen wordt, en het is leeg "
          "(niets op lijn 2, geen personen); de werkmap heeft 2 werkbladen, dus zet het ingevulde "
          "werkblad vooraan.")},
    {"an empty first worksheet holding formatted cells",
     filledInSheetSecond(R"(<row r="2"><c r="A2" s="1"/></row><row r="7"><c r="B7" s="1"/></row>)"
                         R"(<row r="8"><c r="B8" s="1"/></row>)"),
     RunOutcome::Kind::kRefused, kRow2EmptyBox,
     plus(kRow2Empty,
          "fout: Het eerste werkblad, \"Blad1\", is het enige dat gelezen wordt, en het is leeg "
          "(niets op lijn 2, geen personen); de werkmap heeft 2 werkbladen, dus zet het ingevulde "
          "werkblad vooraan.")},
    {"an empty workbook of one worksheet", miniWorkbook(kTitles), RunOutcome::Kind::kRefused,
     kRow2EmptyBox, kRow2Empty},
    {"no person, but row 2 filled in: not the wrong worksheet",
     filledInSheetSecond(row(2, acceptedRow2())),
     RunOutcome::Kind::kSuccess,
     kAcceptedNames + "\n\n0 personen: 0 arbeiders, 0 bedienden",
     {"waarschuwing: Vanaf lijn 6 staat geen enkele persoon in het Excel-bestand; Dimona "
      "weigert een bestand zonder aangiften."}},
    {"persons, but row 2 empty: not the wrong worksheet",
     filledInSheetSecond(kJanEls),
     RunOutcome::Kind::kRefused,
     kRow2EmptyBox,
     {"fout: " + kEmptyline2, "  Cel D2 (Instellingsnummer) is leeg.",
      "  Cel E2 (Referentie) is leeg."}},
};

class RunConversionTells : public ::testing::TestWithParam<TellsCase> {};

TEST_P(RunConversionTells, SaysWhereAndWhat) {
  const TellsCase& c = GetParam();
  Folder folder(c.book.bytes());
  const RunOutcome outcome = folder.run();
  // ASSERT, because the kind decides which text is the box's in the next check.
  ASSERT_EQ(outcome.kind, c.kind) << outcome.message.text;
  // A successful run has no message of its own, so its box is put together by successMessage; any
  // other outcome carries the text.
  EXPECT_EQ(outcome.kind == RunOutcome::Kind::kSuccess ? successMessage(outcome).text
                                                       : outcome.message.text,
            c.box);
  EXPECT_EQ(textsOf(outcome.problems), c.problems);
}

INSTANTIATE_TEST_SUITE_P(ConversionRun, RunConversionTells, ::testing::ValuesIn(kTellsCases),
                         testing::caseName<::testing::TestParamInfo<TellsCase>>);

TEST(ConversionRun, TheDocumentIsTheSameWithPersonsBelowTheList) {
  // The persons below the two empty rows are told of, never declared.
  Folder folder(workbook(standardSheet() + row(10, {{"A", "s:03110509719"}})));
  const RunOutcome outcome = folder.run();
  expectSuccess(outcome, kDataName, kGoName);
  EXPECT_EQ(readBytes(folder.dir() / kDataName), standardDocument());
}

// Rows 8 and 9 end the list before the damage in row 12, and both persons were read well. The
// refusal shows that the run reads the sheet to its end before the pair gets its names.
TEST(ConversionRun, ASheetDamagedBelowTheListIsNotReadAsWhole) {
  // It could hide persons: the workbook is refused as damaged.
  testing::Parts parts = miniWorkbook(standardSheet() + "<row r=\"12\"><c").parts();
  Folder folder(testing::zipParts(parts));
  const RunOutcome outcome = folder.run();
  EXPECT_EQ(outcome.kind, RunOutcome::Kind::kRefused);
  EXPECT_EQ(outcome.message.text, kNotAWorkbook + "\nhet bestand is beschadigd");
  EXPECT_EQ(folder.dir().names(), std::set<std::string>{"dimona.xlsx"});
}

TEST(ConversionRun, ReadsALongTailOfFormattedRowsExactly) {
  // Rows whose cells carry only a format, as a spreadsheet application leaves
  // them below a list by the thousand, are passed over quickly; what lies
  // among them is found all the same.
  const auto formatted = [](std::uint32_t from, std::uint32_t to) {
    // Each row has eight cells with a style and no value, and the row itself carries a format, in
    // the manner of a spreadsheet application. None of them may count as a person, however many
    // there are.
    std::string rows;
    for (std::uint32_t r = from; r <= to; ++r) {
      const std::string n = std::to_string(r);
      rows += "<row r=\"" + n + "\" spans=\"1:8\" s=\"1\" customFormat=\"1\">";
      for (const char column : std::string("ABCDEFGH")) {
        rows += std::string("<c r=\"") + column + n + "\" s=\"1\"/>";
      }
      rows += "</row>";
    }
    return rows;
  };
  // A fast way past such rows must still notice everything else. Rows 2000 and 2500 are reported
  // as the ends of the range, the latter holding only a formula in column D. In the damaged case
  // the cell's tag is never closed, and in the last one the XML is sound but a cell of row 2801
  // stands inside row 2800; both refuse the workbook.
  const struct {
    const char* name;
    std::string below;  // from row 8 on
    RunOutcome::Kind kind;
    std::vector<std::string> problems;
  } cases[] = {
      {"nothing among them", formatted(8, 3000), RunOutcome::Kind::kSuccess, {}},
      {"persons far below",
       formatted(8, 1999) + row(2000, {{"A", "s:03110509719"}}) + formatted(2001, 2499) +
           R"(<row r="2500"><c r="D2500"><f>A1</f></c></row>)" + formatted(2501, 3000),
       RunOutcome::Kind::kSuccess,
       {"waarschuwing: Onder de lege rijen 8 en 9 staan nog personen (lijn 2000 tot 2500); zij "
        "zijn niet aangegeven."}},
      {"damaged far below",
       formatted(8, 2799) + R"(<row r="2800"><c r="A2800" s="1"</row>)" + formatted(2801, 3000),
       RunOutcome::Kind::kRefused,
       {}},
      {"a cell of another row far below",
       formatted(8, 2799) + R"(<row r="2800"><c r="A2801" s="1"/></row>)" + formatted(2801, 3000),
       RunOutcome::Kind::kRefused,
       {}},
  };
  // What the list alone gives (row 2's warnings), and then what lies below.
  std::vector<std::string> listAlone;
  {
    // Row 2 of the standard sheet has warnings of its own. They are taken from a run on the list
    // alone and not written out again. That run has a separate folder, so its data file cannot
    // make the later ones warn of doubles.
    Folder folder(workbook(standardSheet()));
    listAlone = textsOf(folder.run().problems);
  }
  for (const auto& c : cases) {
    Folder folder(workbook(standardSheet() + c.below));
    const RunOutcome outcome = folder.run();
    ASSERT_EQ(outcome.kind, c.kind) << c.name << ": " << outcome.message.text;
    if (c.kind == RunOutcome::Kind::kSuccess) {
      // The tail below the list must not leave a trace in the document, not even when it holds
      // persons.
      EXPECT_EQ(readBytes(folder.dir() / kDataName), standardDocument()) << c.name;
      std::vector<std::string> problems = listAlone;
      // Appended at the end, because what lies below the list is reported after the problems of
      // the list itself.
      problems.insert(problems.end(), c.problems.begin(), c.problems.end());
      EXPECT_EQ(textsOf(outcome.problems), problems) << c.name;
    } else {
      EXPECT_EQ(outcome.message.text, kNotAWorkbook + "\nhet bestand is beschadigd") << c.name;
      EXPECT_EQ(folder.dir().names(), std::set<std::string>{"dimona.xlsx"}) << c.name;
    }
  }
}

// Whenever a run gives no warning, or only that a lost leading zero was
// restored, the channel's schema takes the document.
TEST(ConversionRun, DocumentsWithoutWarningsPassTheChannelsSchema) {
  if (!std::filesystem::exists(schemaPath())) GTEST_SKIP() << "no schema at " << schemaPath();
  if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
  // The second case goes to the edges: the five characters of D2 and the fifteen of E2 make a
  // reference of 20, with markup that grows when escaped but must still count as 20 characters,
  // and A2 is the highest employer number the channel takes. In the third, 5031512367 and
  // 1410199955 each get their zero back and give one warning each.
  const struct {
    const char* name;
    std::string sheet;
    std::size_t warnings;
  } cases[] = {
      {"numbers and texts",
       row(2, acceptedRow2()) + kJan + kEls + row(8, {{"A", "n:88022999990"}, {"D", "s:Bediende"}}),
       0},
      {"a reference of 20 characters with markup",
       row(2, row2With({{"A", "n:199999934"},
                        {"H", "n:654321"},
                        {"D", "s:<A&B>"},
                        {"E", "s:12345678901234_"}})) +
           kJan,
       0},
      {"lost leading zeros restored",
       row(2, acceptedRow2()) + row(6, {{"A", "n:5031512367"}, {"D", "s:Arbeider"}}) +
           row(7, {{"A", "n:1410199955"}, {"D", "s:Bediende"}}),
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder(workbook(c.sheet));
    const RunOutcome outcome = folder.run();
    ASSERT_EQ(outcome.kind, RunOutcome::Kind::kSuccess) << outcome.message.text;
    // The exact count is checked so that a passing document cannot hide a warning nobody expected.
    EXPECT_EQ(outcome.waarschuwingen, c.warnings) << ::testing::PrintToString(outcome.problems);
    const std::string command = "xmllint --noout --schema '" + schemaPath().string() + "' '" +
                                (folder.dir() / outcome.dataFileName).string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readBytes(folder.dir() / outcome.dataFileName);
  }
}

}  // namespace
}  // namespace tv
