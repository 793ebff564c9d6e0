#include "conversion/header_fields.h"

#include <gtest/gtest.h>

#include <variant>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

using testing::cell;
using testing::date;
using testing::FakeRows;
using testing::formulaWithoutResult;
using testing::fractional;
using testing::text;
using testing::truth;
using testing::whole;

// A complete, valid row 2.
std::vector<Cell> validRow2() {
  return {cell('A', whole("123456789")), cell('B', date(2024, 9, 1)), cell('C', date(2024, 9, 30)),
          cell('D', text("INST")),       cell('E', whole("42")),      cell('F', whole("7")),
          cell('G', text("R")),          cell('H', text("SENDER"))};
}

HeaderFields validFields() {
  return {whole("123456789"), "2024-09-01", "2024-09-30", "INST42", whole("7"), "R", "SENDER"};
}

// Row 2 with `changes` applied: each replaces the cell of its column, or
// removes it when it is empty and no formula.
Row row2With(const std::vector<Cell>& changes) {
  std::vector<Cell> cells = validRow2();
  for (const Cell& change : changes) {
    std::erase_if(cells, [&](const Cell& c) { return c.column == change.column; });
    if (!isEmpty(change.value) || change.formulaWithoutResult) cells.push_back(change);
  }
  std::sort(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.column < b.column; });
  return Row{2, cells};
}

Cell none(char letter) { return cell(letter, Empty{}); }

struct FieldsCase {
  const char* name;
  std::vector<Cell> changes;
  HeaderFields (*expected)();
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

HeaderFields withReferentie(std::string referentie) {
  HeaderFields fields = validFields();
  fields.referentie = std::move(referentie);
  return fields;
}

const FieldsCase kFieldsCases[] = {
    {"valid row", {}, validFields},
    {"D2 empty: E2 alone", {none('D')}, [] { return withReferentie("42"); }},
    {"E2 empty: D2 alone", {none('E')}, [] { return withReferentie("INST"); }},
    {"E2 zero: D2 alone", {cell('E', whole("0"))}, [] { return withReferentie("INST"); }},
    {"E2 0.0: D2 alone", {cell('E', fractional(0.0))}, [] { return withReferentie("INST"); }},
    {"E2 false: D2 alone", {cell('E', truth(false))}, [] { return withReferentie("INST"); }},
    {"E2 empty text: D2 alone", {cell('E', text(""))}, [] { return withReferentie("INST"); }},
    {"D2 empty, E2 zero: empty",
     {none('D'), cell('E', whole("0"))},
     [] { return withReferentie(""); }},
    {"E2 true counts", {cell('E', truth(true))}, [] { return withReferentie("INSTTRUE"); }},
    {"texts unchanged",
     {cell('D', text(" a&b ")), cell('E', text("x "))},
     [] { return withReferentie(" a&b x "); }},
    {"G2 in upper case",
     {cell('G', text("tzé"))},
     [] {
       HeaderFields fields = validFields();
       fields.Bestandstype = "TZÉ";
       return fields;
     }},
    {"time of day dropped, any kind of A2 and H2",
     {cell('A', text("0123.456")), cell('B', date(2024, 9, 1, 23, 59)), cell('H', whole("99"))},
     [] {
       HeaderFields fields = validFields();
       fields.stamnr = text("0123.456");
       fields.IdVerzender = "99";
       return fields;
     }},
    {"F2 kept as stored",
     {cell('F', text("007"))},
     [] {
       HeaderFields fields = validFields();
       fields.filenr = text("007");
       return fields;
     }},
};

class ReadHeaderFields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ReadHeaderFields, TakesTheFieldsOfRow2) {
  FakeRows source({row2With(GetParam().changes)});
  SheetRows rows(source);
  auto header = readHeader(rows);
  ASSERT_TRUE(header.ok()) << header.error().describe();
  ASSERT_TRUE(std::holds_alternative<HeaderFields>(*header))
      << ::testing::PrintToString(std::get<Refusal>(*header));
  EXPECT_EQ(std::get<HeaderFields>(*header), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(HeaderFields, ReadHeaderFields, ::testing::ValuesIn(kFieldsCases),
                         testing::caseName<::testing::TestParamInfo<FieldsCase>>);

struct RefusalCase {
  const char* name;
  std::vector<Cell> changes;
  Refusal expected;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

Refusal at(MessageId id, const char* cellName) { return Refusal::atCell(id, cellName); }

const RefusalCase kRefusalCases[] = {
    {"A2 empty", {none('A')}, Refusal::of(MessageId::Emptyline_deel1)},
    {"H2 empty", {none('H')}, Refusal::of(MessageId::Emptyline_deel1)},
    {"D2 and E2 empty", {none('D'), none('E')}, Refusal::of(MessageId::Emptyline_deel2)},
    {"A2, D2 and E2 empty: the first message only",
     {none('A'), none('D'), none('E')},
     Refusal::of(MessageId::Emptyline_deel1)},
    {"an empty field before a wrong date",
     {none('G'), cell('B', text("1/9"))},
     Refusal::of(MessageId::Emptyline_deel1)},
    {"A2 a date", {cell('A', date(2024, 1, 1))}, at(MessageId::DatumInPlaatsVanRszNummer, "A2")},
    {"B2 a text", {cell('B', text("2024-09-01"))}, at(MessageId::GeenDatum, "B2")},
    {"C2 a number", {cell('C', whole("45565"))}, at(MessageId::GeenDatum, "C2")},
    {"A2 formula without result",
     {formulaWithoutResult('A')},
     at(MessageId::FormuleZonderWaarde, "A2")},
    {"B2 formula without result: not judged as a date",
     {formulaWithoutResult('B')},
     at(MessageId::FormuleZonderWaarde, "B2")},
    {"E2 formula without result while D2 filled",
     {formulaWithoutResult('E')},
     at(MessageId::FormuleZonderWaarde, "E2")},
    {"D2 and E2 formulas without result are not empty",
     {formulaWithoutResult('D'), formulaWithoutResult('E')},
     at(MessageId::FormuleZonderWaarde, "D2")},
    {"wrong date before a formula",
     {cell('C', text("x")), formulaWithoutResult('F')},
     at(MessageId::GeenDatum, "C2")},
    {"H2 with a slash", {cell('H', text("A/B"))}, at(MessageId::TekensInBestandsnaam, "H2")},
    {"H2 with a backslash", {cell('H', text("..\\x"))}, at(MessageId::TekensInBestandsnaam, "H2")},
    {"H2 with a tab", {cell('H', text("A\tB"))}, at(MessageId::TekensInBestandsnaam, "H2")},
    {"G2 with a colon", {cell('G', text("c:"))}, at(MessageId::TekensInBestandsnaam, "G2")},
    {"G2 with a question mark", {cell('G', text("?"))}, at(MessageId::TekensInBestandsnaam, "G2")},
    {"H2 before G2",
     {cell('H', text("*")), cell('G', text("|"))},
     at(MessageId::TekensInBestandsnaam, "H2")},
    {"F2 text with a separator",
     {cell('F', text("1/2"))},
     at(MessageId::TekensInBestandsnaam, "F2")},
    {"F2 a date-time", {cell('F', date(2024, 1, 1))}, at(MessageId::TekensInBestandsnaam, "F2")},
    {"F2 a date-time with a time",
     {cell('F', date(2024, 1, 1, 8, 0))},
     at(MessageId::TekensInBestandsnaam, "F2")},
    {"file name before XML",
     {cell('A', text("\x01")), cell('H', text("<"))},
     at(MessageId::TekensInBestandsnaam, "H2")},
    {"A2 with a control character", {cell('A', text("12\x02"))}, at(MessageId::TekensInXml, "A2")},
    {"D2 with U+FFFE", {cell('D', text("a\xEF\xBF\xBE"))}, at(MessageId::TekensInXml, "D2")},
    {"E2 with a vertical tab", {cell('E', text("\x0B"))}, at(MessageId::TekensInXml, "E2")},
    {"D2 with a broken UTF-8 sequence",
     {cell('D', text("\xC3"))},
     at(MessageId::TekensInXml, "D2")},
};

class ReadHeaderRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReadHeaderRefusals, RefusesTheFirstProblem) {
  FakeRows source({row2With(GetParam().changes)});
  SheetRows rows(source);
  auto header = readHeader(rows);
  ASSERT_TRUE(header.ok()) << header.error().describe();
  ASSERT_TRUE(std::holds_alternative<Refusal>(*header))
      << ::testing::PrintToString(std::get<HeaderFields>(*header));
  EXPECT_EQ(std::get<Refusal>(*header), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(HeaderFields, ReadHeaderRefusals, ::testing::ValuesIn(kRefusalCases),
                         testing::caseName<::testing::TestParamInfo<RefusalCase>>);

TEST(HeaderFields, Row2ReadAsEmptyWhenTheSheetSkipsIt) {
  const Row row1{1, validRow2()};
  const Row row6{6, {cell('A', text("x"))}};
  for (const std::vector<Row>& sheet :
       {std::vector<Row>{}, std::vector<Row>{row1}, std::vector<Row>{row1, row6}}) {
    SCOPED_TRACE(::testing::Message() << sheet.size() << " rows");
    FakeRows source(sheet);
    SheetRows rows(source);
    auto header = readHeader(rows);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(std::get<Refusal>(*header), Refusal::of(MessageId::Emptyline_deel1));
  }
}

TEST(HeaderFields, LeavesTheRowsBelowRow2ToTheWalk) {
  FakeRows source(
      {Row{1, {cell('A', text("titles"))}}, Row{2, validRow2()}, Row{6, {cell('A', text("x"))}}});
  SheetRows rows(source);
  ASSERT_TRUE(readHeader(rows).ok());
  auto next = rows.next();
  ASSERT_TRUE(next.ok() && next->has_value());
  EXPECT_EQ((*next)->number, 6u);

  FakeRows skipping({Row{7, {cell('A', text("x"))}}});
  SheetRows skippingRows(skipping);
  ASSERT_TRUE(readHeader(skippingRows).ok());
  next = skippingRows.next();
  ASSERT_TRUE(next.ok() && next->has_value());
  EXPECT_EQ((*next)->number, 7u);
}

TEST(HeaderFields, PassesTheReadersErrorOn) {
  FakeRows source({}, 0);
  SheetRows rows(source);
  auto header = readHeader(rows);
  ASSERT_FALSE(header.ok());
  EXPECT_EQ(header.error().describe(), "xl/worksheets/sheet1.xml:3: malformed XML");
}

}  // namespace
}  // namespace tv
