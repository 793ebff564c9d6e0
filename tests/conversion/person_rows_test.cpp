/*
 * Runs scanPersonRows over small sheets built in memory and compares what it hands on with what it
 * reports. FakeRows plays the reader and counts the rows it gave out, SheetRows wraps it for the
 * scan, a callback collects the person rows, and a RecordingSink keeps refusals and warnings in
 * order. The walk starts at row 6 and ends at the second empty row; what lies below is read just
 * to report persons there. Two tables hold the bulk of the cases, and the single tests look at
 * columns, timing, reading and errors.
 */
#include "conversion/person_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

using testing::cell;
using testing::date;
using testing::FakeRows;
using testing::formulaWithoutResult;
using testing::Found;
using testing::fractional;
using testing::RecordingSink;
using testing::text;
using testing::truth;
using testing::warningAt;
using testing::whole;

// A valid national number of its own for each row: born 1985, check digits fitting.
std::string nationalNumber(std::uint32_t number) {
  // The row number becomes part of the first nine digits, so two rows get different national
  // numbers and don't set off the duplicate warning by accident. For number 33, 850730033 leaves
  // 69 when divided by 97, and 97 - 69 = 28 completes it to 85073003328.
  const std::uint64_t first9 = 850'730'000 + number;
  const std::string digits = std::to_string(first9);
  const std::uint64_t checkDigits = 97 - first9 % 97;
  // The check digits run from 1 to 97, as a remainder of 0 gives 97; one zero in front is
  // therefore enough to reach two digits, and 11 in total.
  return digits + (checkDigits < 10 ? "0" : "") + std::to_string(checkDigits);
}

// A person row of a worker with a national number of its own.
Row person(std::uint32_t number) {
  // Both columns are filled correctly, so this row draws no warning by itself and what a test
  // finds comes from the rows around it.
  return Row{number, {cell('A', whole(nationalNumber(number))), cell('D', text("Arbeider"))}};
}
// A person row of a worker whose column A holds `a`.
Row worker(std::uint32_t number, CellValue a) {
  // Column D is kept correct, so whatever is reported about this row comes from `a`.
  return Row{number, {cell('A', std::move(a)), cell('D', text("Arbeider"))}};
}
// A row the sheet stores whose columns A to D are empty.
Row formatted(std::uint32_t number) {
  // This counts as an empty row just as an absent one does, but the refusal for a single empty row
  // tells the two apart.
  return Row{number, {cell('A', Empty{}), cell('D', Empty{})}};
}
// Columns after D don't count: this row is empty for the walk, and below the end of the walk it is
// no person.
Row beyondD(std::uint32_t number) { return Row{number, {cell('E', text("note"))}}; }
// One filled cell among A to D is enough to make a person row, so a value in B, C or D alone leads
// to a refusal for the missing national number.
Row only(std::uint32_t number, Cell c) { return Row{number, {std::move(c)}}; }

// A sheet and what the walk must make of it. Warnings are not compared here, so a case can draw
// one without saying so: the sheet without person rows expects no refusal, while kWarningCases
// shows that it does give GeenPersonen.
struct WalkCase {
  const char* name;
  // In ascending order of row number; a number that is skipped stands for a row the sheet leaves
  // out, and such a row counts as empty.
  std::vector<Row> rows;
  std::vector<std::uint32_t> declared;  // numbers of the rows handed on
  std::vector<Refusal> refusals;        // every refusal, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase; without it a failing case would be printed as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// A single empty row is refused once the walk is over; a second one ends the walk, and then
// neither is refused. The flag of emptyRow is true for a row the sheet stores and false for an
// absent one: a formatted row 8 gives true, a missing row 7 between 6 and 8 gives false. Take
// person 6, empty 7, person 8, empty 9, person 10: row 8 does not clear the count, so row 9 ends
// the walk and row 10 is not declared. One row can give several refusals, in column order.
const WalkCase kWalkCases[] = {
    {"data down to the last row", {person(6), person(7), person(8)}, {6, 7, 8}, {}},
    {"no person rows", {}, {}, {}},
    {"only rows above row 6", {Row{3, {cell('A', text("x"))}}, formatted(5)}, {}, {}},
    {"rows 3 to 5 are never person rows",
     {Row{4, {cell('A', text("x"))}}, person(6), person(7)},
     {6, 7},
     {}},
    {"one formatted empty row as the last row",
     {person(6), person(7), formatted(8)},
     {6, 7},
     {Refusal::emptyRow(8, true)}},
    {"one empty row holding only a cell after D as the last row",
     {person(6), beyondD(7)},
     {6},
     {Refusal::emptyRow(7, true)}},
    {"two stored empty rows after the data", {person(6), formatted(7), formatted(8)}, {6}, {}},
    {"two absent rows after the data", {person(6), beyondD(9)}, {6}, {}},
    {"an empty row inside, more after the data",
     {person(6), person(8), person(9), formatted(11)},
     {6, 8, 9},
     {}},
    {"an empty row inside and none after",
     {person(6), person(8), person(9)},
     {6, 8, 9},
     {Refusal::emptyRow(7, false)}},
    {"two empty rows inside: the rows below are ignored",
     {person(6), person(8), person(10), only(11, cell('B', text("x")))},
     {6, 8},
     {}},
    {"row 6 absent, data below", {person(7), person(8)}, {7, 8}, {Refusal::emptyRow(6, false)}},
    {"rows 6 and 7 absent: nothing declared", {person(8), person(9)}, {}, {}},
    {"an empty row is never reset by a person row",
     {person(6), formatted(7), person(8), formatted(9), person(10)},
     {6, 8},
     {}},
    {"only column B: no national number",
     {person(6), only(7, cell('B', text("x")))},
     {6},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 7)}},
    {"only column C: no national number",
     {only(6, cell('C', whole("1")))},
     {},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)}},
    {"column A blank while D filled",
     {Row{6, {cell('A', text(" \t")), cell('D', text("Arbeider"))}}},
     {},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)}},
    {"column A only white space",
     {only(6, cell('A', text("  ")))},
     {},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)}},
    {"column A an empty text",
     {only(6, cell('A', text("")))},
     {},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)}},
    {"formula without result in C",
     {person(6), Row{7, {cell('A', whole("1")), formulaWithoutResult('C')}}},
     {6},
     {Refusal::atCell(MessageId::FormuleZonderWaarde, "C7")}},
    {"formula without result in A is not a missing number",
     {only(6, formulaWithoutResult('A'))},
     {},
     {Refusal::atCell(MessageId::FormuleZonderWaarde, "A6")}},
    {"a row holding only a formula without result is a person row",
     {only(6, formulaWithoutResult('D'))},
     {},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6),
      Refusal::atCell(MessageId::FormuleZonderWaarde, "D6")}},
    {"national number XML cannot carry",
     {person(6), only(7, cell('A', text("8507\x1F")))},
     {6},
     {Refusal::atCell(MessageId::TekensInXml, "A7", text("8507\x1F"))}},
    {"a refused row, then the single empty row after the walk",
     {person(6), formatted(7), only(8, cell('B', text("x")))},
     {6},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 8), Refusal::emptyRow(7, true)}},
    {"every refused row, and the rows between them handed on",
     {only(6, cell('C', text("x"))), person(7),
      Row{8, {formulaWithoutResult('A'), formulaWithoutResult('B')}}, person(9),
      only(10, cell('A', text("\x02")))},
     {7, 9},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6),
      Refusal::atCell(MessageId::FormuleZonderWaarde, "A8"),
      Refusal::atCell(MessageId::FormuleZonderWaarde, "B8"),
      Refusal::atCell(MessageId::TekensInXml, "A10", text("\x02"))}},
    {"a wrong row below the end of the walk is not judged",
     {person(6), only(9, cell('B', text("x")))},
     {6},
     {}},
};

// Plain testing stands for the tests' own helpers here, as in the using lines above, so
// GoogleTest's names need the leading ::.
class ScanPersonRows : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ScanPersonRows, WalksUnderTheEmptyRowRule) {
  FakeRows source(GetParam().rows);
  SheetRows rows(source);
  RecordingSink found;
  std::vector<std::uint32_t> declared;
  // A refused row does not reach the callback, which is why its number is missing from the
  // expected list.
  auto walk = scanPersonRows(
      rows, [&](const PersonRow& p) { declared.push_back(p.number); }, found);
  // Refused rows leave the walk itself ok; a failing reader is what makes it an error. The
  // comparisons below mean little after such a failure, hence the assert.
  ASSERT_TRUE(walk.ok()) << walk.error().describe();
  // Rows and refusals are kept in separate lists, so this checks the order within each list and
  // not between them.
  EXPECT_EQ(declared, GetParam().declared);
  EXPECT_EQ(found.refusals(), GetParam().refusals);
}

INSTANTIATE_TEST_SUITE_P(PersonRows, ScanPersonRows, ::testing::ValuesIn(kWalkCases),
                         testing::caseName<::testing::TestParamInfo<WalkCase>>);

TEST(PersonRows, HandsOnColumnsAToDOfEachRow) {
  // Row 6 has no C and row 7 has no B and no D. Those gaps must come out as Empty in their own
  // column, without later cells moving to the left.
  FakeRows source({Row{6,
                       {cell('A', text("85073003328")), cell('B', text("Jan")),
                        cell('D', text("Arbeider")), cell('E', text("not read"))}},
                   Row{7, {cell('A', whole("90122445820")), cell('C', whole("3"))}}});
  SheetRows rows(source);
  RecordingSink found;
  std::vector<PersonRow> people;
  ASSERT_TRUE(scanPersonRows(
                  rows, [&](const PersonRow& p) { people.push_back(p); }, found)
                  .ok());
  // The row number comes first, then columns A to D. Values keep their type: 85073003328 remains a
  // text and 90122445820 a whole number. Column E has no place here.
  const std::vector<PersonRow> expected = {
      {6, text("85073003328"), text("Jan"), Empty{}, text("Arbeider")},
      {7, whole("90122445820"), Empty{}, whole("3"), Empty{}},
  };
  EXPECT_EQ(people, expected);
  // The whole list is compared, so the missing nature in row 7 is the one thing reported, and the
  // row is handed on all the same.
  EXPECT_EQ(found.found, std::vector<Found>{warningAt(WarningId::AardVanTewerkstellingLeeg, "D7")});
}

TEST(PersonRows, ReadsBelowTheEndOfTheWalkOnlyToTellOfThePersonsThere) {
  // The second empty row ends the walk: the rows below it are read to the
  // end of the sheet, but neither judged nor declared.
  std::vector<Row> sheet = {person(6), formatted(7), formatted(8)};
  // Rows 9 to 999 add 991 rows to the first three, 994 in total. Their column A is no national
  // number, so judging even one of them would add a warning to the expected single one.
  for (std::uint32_t number = 9; number < 1000; ++number) {
    sheet.push_back(only(number, cell('A', text("geen nummer"))));
  }
  FakeRows source(sheet);
  SheetRows rows(source);
  RecordingSink found;
  std::vector<std::uint32_t> declared;
  ASSERT_TRUE(scanPersonRows(
                  rows, [&](const PersonRow& p) { declared.push_back(p.number); }, found)
                  .ok());
  // The report has to name the last row with a person, 999, which can't be known without reading
  // on to the end; stopping at the second empty row would give 3 here.
  EXPECT_EQ(source.handedOut(), sheet.size());
  EXPECT_EQ(declared, std::vector<std::uint32_t>{6});
  // One warning covers the 991 rows: it holds the two empty rows that ended the walk and the first
  // and last row with a person.
  EXPECT_EQ(found.found, std::vector<Found>{Warning::personsBelow({7, 8}, 9, 999)});
}

TEST(PersonRows, LetsEmptyRowsBePassedOverOnlyBelowTheEndOfTheWalk) {
  // During the walk an empty row counts; below it only rows holding
  // something do, and the reader may pass over the others.
  const Row below = only(500, cell('C', text("x")));
  // With rows 7 and 8 stored as empty, the walk ends after 3 rows read. If the sheet leaves them
  // out, the gap shows when the next stored row, 9, arrives, so just 2 rows have been read. With
  // the empty rows at 7 and 9 it takes 4. Permission given any sooner could hide an empty row that
  // the walk still has to count.
  const struct {
    const char* name;
    std::vector<Row> rows;
    std::optional<std::size_t> passedOverFrom;  // rows read by then
    std::vector<Found> found;
  } cases[] = {
      {"below two formatted empty rows",
       {person(6), formatted(7), formatted(8), formatted(9), below, formatted(501)},
       3,
       {Warning::personsBelow({7, 8}, 500, 500)}},
      {"below two rows the sheet leaves out",
       {person(6), formatted(9), formatted(10), below},
       2,
       {Warning::personsBelow({7, 8}, 500, 500)}},
      {"below an empty row inside the list and one after it",
       {person(6), formatted(7), person(8), formatted(9), formatted(10), below},
       4,
       {Warning::personsBelow({7, 9}, 500, 500)}},
      {"a walk down to the last row",
       {person(6), person(7), formatted(8)},
       std::nullopt,
       {Refusal::emptyRow(8, true)}},
  };
  for (const auto& c : cases) {
    FakeRows source(c.rows);
    SheetRows rows(source);
    RecordingSink found;
    ASSERT_TRUE(scanPersonRows(
                    rows, [](const PersonRow&) {}, found)
                    .ok())
        << c.name;
    // No value is expected where the sheet runs out before a second empty row, as the permission
    // is then not given.
    EXPECT_EQ(source.passedOverFrom(), c.passedOverFrom) << c.name;
    // Row 500 has no national number, yet no refusal is expected for it: below the end it is
    // reported as a person and not judged.
    EXPECT_EQ(found.found, c.found) << c.name;
  }
}

TEST(PersonRows, ReadsOnPastARefusedRow) {
  // Every problem at once: a refused row does not end the walk.
  FakeRows source({person(6), only(7, cell('C', text("x"))), person(8), person(9)});
  SheetRows rows(source);
  RecordingSink found;
  std::vector<std::uint32_t> declared;
  ASSERT_TRUE(scanPersonRows(
                  rows, [&](const PersonRow& p) { declared.push_back(p.number); }, found)
                  .ok());
  // The count includes the two rows after the refused one, so reading did not stop at row 7.
  EXPECT_EQ(source.handedOut(), 4u);
  // Row 7 has a value in C but no national number, so it alone is left out.
  EXPECT_EQ(declared, (std::vector<std::uint32_t>{6, 8, 9}));
}

TEST(PersonRows, TellsEachRowsProblemsBeforeItIsHandedOnAndTheNextIsRead) {
  // Row 7 repeats row 6's national number and has an unknown nature: both
  // warnings come while row 7 is judged, before it is declared and before
  // row 8 is read.
  Row repeated = person(6);
  repeated.number = 7;
  // Index 1 is column D because person() builds the cells in the order A, D; another order there
  // would overwrite the national number here.
  repeated.cells[1] = cell('D', text("Stagiair"));
  FakeRows source({person(6), repeated, person(8)});
  SheetRows rows(source);
  // This sink notes how many rows the reader had given out at the moment of each warning, which
  // RecordingSink's plain list can't show. It holds a reference to the reader, so the reader is
  // declared first and outlives it.
  struct WhenFound final : ProblemSink {
    explicit WhenFound(const FakeRows& source) : source(source) {}
    void refuse(Refusal) override { ADD_FAILURE() << "no refusal expected"; }
    void warn(Warning warning) override { found.emplace_back(warning.id, source.handedOut()); }
    const FakeRows& source;
    std::vector<std::pair<WarningId, std::size_t>> found;  // with the rows read by then
  } found(source);
  // The second number is the count of warnings received when the row was handed on.
  std::vector<std::pair<std::uint32_t, std::size_t>> declared;  // likewise
  ASSERT_TRUE(scanPersonRows(
                  rows,
                  [&](const PersonRow& p) { declared.emplace_back(p.number, found.found.size()); },
                  found)
                  .ok());
  // Both warnings carry a 2: rows 6 and 7 had been read and row 8 had not. The one about column A
  // comes before the one about column D.
  EXPECT_EQ(found.found,
            (std::vector<std::pair<WarningId, std::size_t>>{
                {WarningId::RijksregisternummerDubbel, 2}, {WarningId::AardVanTewerkstelling, 2}}));
  // Row 6 is handed on before there is a warning, row 7 after both of its own. Row 8 adds none, so
  // its count stays at 2.
  EXPECT_EQ(declared, (std::vector<std::pair<std::uint32_t, std::size_t>>{{6, 0}, {7, 2}, {8, 2}}))
      << "each row is declared after its own warnings";
}

TEST(PersonRows, PassesTheReadersErrorOn) {
  const struct {
    const char* name;
    std::vector<Row> rows;
    // How many rows are handed out before the reader fails. In the second case the third row is
    // the second empty one, so the walk is already over and the failure comes while looking for
    // persons below.
    std::size_t failAfter;
  } cases[] = {
      {"among the persons", {person(6), person(7)}, 1},
      // A sheet damaged below the end could hide persons: it is not read as whole.
      {"below the end of the walk", {person(6), formatted(7), formatted(8), person(9)}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRows source(c.rows, c.failAfter);
    SheetRows rows(source);
    RecordingSink found;
    auto walk = scanPersonRows(
        rows, [](const PersonRow&) {}, found);
    // Rows read before the failure can already have reached the callback, so a caller has to look
    // at this result before relying on the rows it received.
    ASSERT_FALSE(walk.ok());
    // The place is the same in both cases, although the failure comes at different moments: the
    // reader's own error is passed on, not one made up by the scan.
    EXPECT_EQ(walk.error().where, "xl/worksheets/sheet1.xml:3");
  }
}

// The warning that a lost leading zero was restored in `cell`, holding `digits`.
Found restored(std::string cell, std::string digits) {
  // The warning keeps both forms, the digits as the cell holds them and, in becomes, the number as
  // declared: 5031512367 and 05031512367. The digits are not moved here because the next step
  // still needs them.
  Warning warning =
      Warning::atCell(WarningId::RijksregisternummerAangevuld, std::move(cell), digits);
  warning.becomes = "0" + digits;
  return warning;
}

// One row per warning of the person rows, with the cell or row it names, and
// the national number as it is declared.
// GeenPersonen when persons stand below the empty rows `emptyRows`.
Warning noPersonAbove(std::array<std::uint32_t, 2> emptyRows) {
  Warning warning = Warning::of(WarningId::GeenPersonen);
  // The rows tell this case from a sheet with no person below either, for which the plain
  // Warning::of(WarningId::GeenPersonen) is expected.
  warning.emptyRows = emptyRows;
  return warning;
}

// Unlike WalkCase, this keeps refusals and warnings in one list, so their order among each other
// is checked as well.
struct WarningCase {
  const char* name;
  std::vector<Row> rows;
  std::vector<Found> expected;
  // A restored number is expected as a text, since a number can't hold the leading zero; other
  // values come back with their type unchanged, wrong ones included.
  std::vector<CellValue> declared;  // column A of each row handed on
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// In 88022999990 the first nine digits leave 7 when divided by 97, and 97 - 7 = 90. For births
// from 2000 a 2 goes in front: 2050315123 leaves 30, which gives the 67 of 05031512367. A zero is
// restored if the cell holds a whole number of 10 digits and the result passes a rule; 5031512368
// does not, so it stays as written and draws a warning. Duplicates are compared after that step,
// so the number 5031512367 matches the text 05031512367. A third occurrence names the first row,
// not the second.
const WarningCase kWarningCases[] = {
    {"valid national numbers, as a number and as a text",
     {worker(6, whole("88022999990")), worker(7, text("01410199955"))},
     {},
     {whole("88022999990"), text("01410199955")}},
    {"born from 2000: the check digits of the second rule",
     {worker(6, text("05031512367"))},
     {},
     {text("05031512367")}},
    {"lost leading zero restored",
     {worker(6, whole("5031512367"))},
     {restored("A6", "5031512367")},
     {text("05031512367")}},
    {"10 digits that a zero in front does not make valid stay as written",
     {worker(6, whole("5031512368"))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "5031512368")},
     {whole("5031512368")}},
    {"10 digits as a text are not mended",
     {worker(6, text("5031512367"))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "5031512367")},
     {text("5031512367")}},
    {"9 digits are not padded",
     {worker(6, whole("503151236"))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "503151236")},
     {whole("503151236")}},
    {"formatted text",
     {worker(6, text("88.02.29-999.90"))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "88.02.29-999.90")},
     {text("88.02.29-999.90")}},
    {"letters",
     {worker(6, text("onbekend"))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "onbekend")},
     {text("onbekend")}},
    {"a fractional number",
     {worker(6, fractional(88022999990.0))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "88022999990.0")},
     {fractional(88022999990.0)}},
    {"a date-time",
     {worker(6, date(1988, 2, 29))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "1988-02-29")},
     {date(1988, 2, 29)}},
    {"a truth value",
     {worker(6, truth(true))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "TRUE")},
     {truth(true)}},
    {"a negative whole number of 11 characters",
     {worker(6, whole("-8802299999"))},
     {warningAt(WarningId::RijksregisternummerGeenElfCijfers, "A6", "-8802299999")},
     {whole("-8802299999")}},
    {"check digits fitting neither rule",
     {worker(6, whole("88022999991"))},
     {warningAt(WarningId::RijksregisternummerControlegetal, "A6", "88022999991")},
     {whole("88022999991")}},
    {"the same national number twice names both rows",
     {person(6), worker(7, text("88022999990")), worker(8, whole("88022999990"))},
     {Warning::duplicate(8, 7, "88022999990")},
     {whole(nationalNumber(6)), text("88022999990"), whole("88022999990")}},
    {"a restored number is the same as its text",
     {worker(6, text("05031512367")), worker(7, whole("5031512367"))},
     {restored("A7", "5031512367"), Warning::duplicate(7, 6, "05031512367")},
     {text("05031512367"), text("05031512367")}},
    {"a third time names the first row",
     {person(6), person(7), person(8), worker(9, whole(nationalNumber(7))),
      worker(10, whole(nationalNumber(7)))},
     {Warning::duplicate(9, 7, nationalNumber(7)), Warning::duplicate(10, 7, nationalNumber(7))},
     {whole(nationalNumber(6)), whole(nationalNumber(7)), whole(nationalNumber(8)),
      whole(nationalNumber(7)), whole(nationalNumber(7))}},
    {"column D exactly Arbeider or Bediende, Ouvrier or Employé",
     {Row{6, {cell('A', whole("88022999990")), cell('D', text("Arbeider"))}},
      Row{7, {cell('A', whole("01410199955")), cell('D', text("Bediende"))}},
      Row{8, {cell('A', whole("85073003328")), cell('D', text("Ouvrier"))}},
      Row{9, {cell('A', whole("90122445820")), cell('D', text("Employ\xc3\xa9"))}}},
     {},
     {whole("88022999990"), whole("01410199955"), whole("85073003328"), whole("90122445820")}},
    {"the French words in lower case or without their accent",
     {Row{6, {cell('A', whole("88022999990")), cell('D', text("ouvrier"))}},
      Row{7, {cell('A', whole("01410199955")), cell('D', text("Employe"))}},
      Row{8, {cell('A', whole("85073003328")), cell('D', text("employ\xc3\xa9"))}}},
     {warningAt(WarningId::AardVanTewerkstelling, "D6", "ouvrier"),
      warningAt(WarningId::AardVanTewerkstelling, "D7", "Employe"),
      warningAt(WarningId::AardVanTewerkstelling, "D8", "employ\xc3\xa9")},
     {whole("88022999990"), whole("01410199955"), whole("85073003328")}},
    {"column D empty, absent or only formatted: declared as an employee",
     {Row{6, {cell('A', whole("88022999990"))}},
      Row{7, {cell('A', whole("01410199955")), cell('D', Empty{})}},
      Row{8, {cell('A', whole("85073003328")), cell('D', text(""))}}},
     {warningAt(WarningId::AardVanTewerkstellingLeeg, "D6"),
      warningAt(WarningId::AardVanTewerkstellingLeeg, "D7"),
      warningAt(WarningId::AardVanTewerkstelling, "D8", "")},
     {whole("88022999990"), whole("01410199955"), whole("85073003328")}},
    {"column D in lower case or with a trailing blank",
     {Row{6, {cell('A', whole("88022999990")), cell('D', text("arbeider"))}},
      Row{7, {cell('A', whole("01410199955")), cell('D', text("Arbeider "))}},
      Row{8, {cell('A', whole("85073003328")), cell('D', whole("1"))}}},
     {warningAt(WarningId::AardVanTewerkstelling, "D6", "arbeider"),
      warningAt(WarningId::AardVanTewerkstelling, "D7", "Arbeider "),
      warningAt(WarningId::AardVanTewerkstelling, "D8", "1")},
     {whole("88022999990"), whole("01410199955"), whole("85073003328")}},
    {"a row's warnings in column order",
     {worker(6, whole("88022999990")),
      Row{7, {cell('A', whole("88022999991")), cell('D', text("bediende"))}},
      Row{8, {cell('A', whole("88022999990")), cell('D', text("BEDIENDE"))}}},
     {warningAt(WarningId::RijksregisternummerControlegetal, "A7", "88022999991"),
      warningAt(WarningId::AardVanTewerkstelling, "D7", "bediende"),
      Warning::duplicate(8, 6, "88022999990"),
      warningAt(WarningId::AardVanTewerkstelling, "D8", "BEDIENDE")},
     {whole("88022999990"), whole("88022999991"), whole("88022999990")}},
    {"no person at all", {}, {Warning::of(WarningId::GeenPersonen)}, {}},
    {"no person before the walk ends: the persons below, then none above the empty rows",
     {formatted(6), formatted(7), person(8)},
     {Warning::personsBelow({6, 7}, 8, 8), noPersonAbove({6, 7})},
     {}},
    {"persons below the two empty rows that ended the walk, named once",
     {person(6), formatted(7), person(8), person(10), person(11), formatted(12), person(14)},
     {Warning::personsBelow({7, 9}, 10, 14)},
     {whole(nationalNumber(6)), whole(nationalNumber(8))}},
    {"a person right after two absent rows is below the end",
     {person(6), person(9), only(10, cell('B', text("x")))},
     {Warning::personsBelow({7, 8}, 9, 10)},
     {whole(nationalNumber(6))}},
    {"the last person's warnings come before the persons below",
     {worker(6, whole("88022999991")), formatted(7), formatted(8), person(9)},
     {warningAt(WarningId::RijksregisternummerControlegetal, "A6", "88022999991"),
      Warning::personsBelow({7, 8}, 9, 9)},
     {whole("88022999991")}},
    {"rows below holding nothing in A to D: no warning",
     {person(6), formatted(7), formatted(8), beyondD(9), formatted(10)},
     {},
     {whole(nationalNumber(6))}},
    {"a formula without result below counts as a person",
     {person(6), formatted(7), formatted(8), only(20, formulaWithoutResult('C'))},
     {Warning::personsBelow({7, 8}, 20, 20)},
     {whole(nationalNumber(6))}},
    {"a refused row is a person row: no warning that there is none",
     {only(6, cell('B', text("x")))},
     {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)},
     {}},
    {"after the walk: the single empty row, then no person at all",
     {formatted(6)},
     {Refusal::emptyRow(6, true), Warning::of(WarningId::GeenPersonen)},
     {}},
};

// The words for column D must match exactly: "arbeider", "Arbeider " with a blank behind it and
// "Employe" without its accent each draw a warning that quotes them, while a column D without a
// cell gets a warning of its own that quotes nothing.
class ScanPersonRowsWarnings : public ::testing::TestWithParam<WarningCase> {};

// What is found per row comes first. After the walk follows the refusal of a single empty row or
// the report of persons below, and GeenPersonen comes last: empty rows 6 and 7 with a person in
// row 8 give the report for row 8 and then noPersonAbove. A refused row counts as a person here
// and keeps GeenPersonen away.
TEST_P(ScanPersonRowsWarnings, WarnsAndDeclaresTheNationalNumber) {
  const WarningCase& c = GetParam();
  FakeRows source(c.rows);
  SheetRows rows(source);
  RecordingSink found;
  std::vector<CellValue> declared;
  auto walk = scanPersonRows(
      rows, [&](const PersonRow& p) { declared.push_back(p.columnA); }, found);
  ASSERT_TRUE(walk.ok()) << walk.error().describe();
  // The full sequence is compared, so an extra or misplaced warning fails a case just as a missing
  // one does.
  EXPECT_EQ(found.found, c.expected);
  // A warning does not hold a row back, so rows with a wrong national number or nature are in this
  // list; refused rows and rows below the end of the walk are not.
  EXPECT_EQ(declared, c.declared);
}

INSTANTIATE_TEST_SUITE_P(PersonRows, ScanPersonRowsWarnings, ::testing::ValuesIn(kWarningCases),
                         testing::caseName<::testing::TestParamInfo<WarningCase>>);

}  // namespace
}  // namespace tv
