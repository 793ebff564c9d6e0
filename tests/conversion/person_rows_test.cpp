#include "conversion/person_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

using testing::cell;
using testing::FakeRows;
using testing::formulaWithoutResult;
using testing::text;
using testing::whole;

Row person(std::uint32_t number) { return Row{number, {cell('A', whole("85073003328"))}}; }
// A row the sheet stores whose columns A to D are empty.
Row formatted(std::uint32_t number) {
  return Row{number, {cell('A', Empty{}), cell('D', Empty{})}};
}
Row beyondD(std::uint32_t number) { return Row{number, {cell('E', text("note"))}}; }
Row only(std::uint32_t number, Cell c) { return Row{number, {std::move(c)}}; }

struct WalkCase {
  const char* name;
  std::vector<Row> rows;
  std::vector<std::uint32_t> declared;  // numbers of the rows handed on
  std::optional<Refusal> refusal;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

const Refusal kEmptyline = Refusal::of(MessageId::Emptyline);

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
     kEmptyline},
    {"one empty row holding only a cell after D as the last row",
     {person(6), beyondD(7)},
     {6},
     kEmptyline},
    {"two stored empty rows after the data", {person(6), formatted(7), formatted(8)}, {6}, {}},
    {"two absent rows after the data", {person(6), beyondD(9)}, {6}, {}},
    {"an empty row inside, more after the data",
     {person(6), person(8), person(9), formatted(11)},
     {6, 8, 9},
     {}},
    {"an empty row inside and none after",
     {person(6), person(8), person(9)},
     {6, 8, 9},
     kEmptyline},
    {"two empty rows inside: the rows below are ignored",
     {person(6), person(8), person(10), only(11, cell('B', text("x")))},
     {6, 8},
     {}},
    {"row 6 absent, data below", {person(7), person(8)}, {7, 8}, kEmptyline},
    {"rows 6 and 7 absent: nothing declared", {person(8), person(9)}, {}, {}},
    {"an empty row is never reset by a person row",
     {person(6), formatted(7), person(8), formatted(9), person(10)},
     {6, 8},
     {}},
    {"only column B: no national number",
     {person(6), only(7, cell('B', text("x")))},
     {6},
     Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 7)},
    {"only column C: no national number",
     {only(6, cell('C', whole("1")))},
     {},
     Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)},
    {"column A blank while D filled",
     {Row{6, {cell('A', text(" \t")), cell('D', text("Arbeider"))}}},
     {},
     Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)},
    {"column A only white space",
     {only(6, cell('A', text("  ")))},
     {},
     Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)},
    {"column A an empty text",
     {only(6, cell('A', text("")))},
     {},
     Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)},
    {"formula without result in C",
     {person(6), Row{7, {cell('A', whole("1")), formulaWithoutResult('C')}}},
     {6},
     Refusal::atCell(MessageId::FormuleZonderWaarde, "C7")},
    {"formula without result in A is not a missing number",
     {only(6, formulaWithoutResult('A'))},
     {},
     Refusal::atCell(MessageId::FormuleZonderWaarde, "A6")},
    {"a row holding only a formula without result is a person row",
     {only(6, formulaWithoutResult('D'))},
     {},
     Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 6)},
    {"national number XML cannot carry",
     {person(6), only(7, cell('A', text("8507\x1F")))},
     {6},
     Refusal::atCell(MessageId::TekensInXml, "A7")},
    {"a refused row comes before the single empty row",
     {person(6), formatted(7), only(8, cell('B', text("x")))},
     {6},
     Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 8)},
    {"a wrong row below the end of the walk is not judged",
     {person(6), only(9, cell('B', text("x")))},
     {6},
     {}},
};

class ScanPersonRows : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ScanPersonRows, WalksUnderTheEmptyRowRule) {
  FakeRows source(GetParam().rows);
  SheetRows rows(source);
  std::vector<std::uint32_t> declared;
  auto walk = scanPersonRows(rows, [&](const PersonRow& p) { declared.push_back(p.number); });
  ASSERT_TRUE(walk.ok()) << walk.error().describe();
  EXPECT_EQ(declared, GetParam().declared);
  EXPECT_EQ(*walk, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(PersonRows, ScanPersonRows, ::testing::ValuesIn(kWalkCases),
                         testing::caseName<::testing::TestParamInfo<WalkCase>>);

TEST(PersonRows, HandsOnColumnsAToDOfEachRow) {
  FakeRows source({Row{6,
                       {cell('A', text("85073003328")), cell('B', text("Jan")),
                        cell('D', text("Arbeider")), cell('E', text("not read"))}},
                   Row{7, {cell('A', whole("85073003328")), cell('C', whole("3"))}}});
  SheetRows rows(source);
  std::vector<PersonRow> people;
  ASSERT_TRUE(scanPersonRows(rows, [&](const PersonRow& p) { people.push_back(p); }).ok());
  const std::vector<PersonRow> expected = {
      {6, text("85073003328"), text("Jan"), Empty{}, text("Arbeider")},
      {7, whole("85073003328"), Empty{}, whole("3"), Empty{}},
  };
  EXPECT_EQ(people, expected);
}

TEST(PersonRows, StopsReadingWhereTheWalkEnds) {
  // The second empty row ends the walk: a huge sheet below it is not read.
  std::vector<Row> sheet = {person(6), formatted(7), formatted(8)};
  for (std::uint32_t number = 9; number < 1000; ++number) sheet.push_back(person(number));
  FakeRows source(sheet);
  SheetRows rows(source);
  ASSERT_TRUE(scanPersonRows(rows, [](const PersonRow&) {}).ok());
  EXPECT_EQ(source.handedOut(), 3u);

  // So does a refused row.
  FakeRows refused({person(6), only(7, cell('C', text("x"))), person(8), person(9)});
  SheetRows refusedRows(refused);
  ASSERT_TRUE(scanPersonRows(refusedRows, [](const PersonRow&) {}).ok());
  EXPECT_EQ(refused.handedOut(), 2u);
}

TEST(PersonRows, PassesTheReadersErrorOn) {
  FakeRows source({person(6), person(7)}, 1);
  SheetRows rows(source);
  auto walk = scanPersonRows(rows, [](const PersonRow&) {});
  ASSERT_FALSE(walk.ok());
  EXPECT_EQ(walk.error().where, "xl/worksheets/sheet1.xml:3");
}

}  // namespace
}  // namespace tv
