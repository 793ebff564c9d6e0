/*
 * Checks how readHeader turns row 2 of a sheet into HeaderFields and which problems it records on
 * the way. Most tests start from one complete row, swap or remove a few cells, run the reader
 * through Reading and compare the outcome with a table entry. The outcome has three forms: a
 * reader's error in the Result, an empty optional when row 2 is refused, or the fields, possibly
 * with warnings beside them. Refusals and warnings arrive in a RecordingSink, whose order the
 * tests check too. The last tests cover sheets without a row 2, the position left for the rows
 * below, and a failing reader.
 */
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
using testing::Found;
using testing::fractional;
using testing::RecordingSink;
using testing::refusalAt;
using testing::refusalOf;
using testing::text;
using testing::truth;
using testing::warningAt;
using testing::whole;

// The year of the run: dates up to the end of 2034 are not too far ahead.
constexpr int kRunYear = 2024;

// Reads row 2 from `sheet`, recording every problem.
struct Reading {
  // `rows` is built on the member `source`, not on the parameter, which has been moved from by
  // then.
  explicit Reading(std::vector<Row> sheet) : source(std::move(sheet)), rows(source) {
    // Runs in the body, once all members exist: it needs `rows` and also `found`, which is
    // declared after it.
    result = readHeader(rows, kRunYear, found);
  }
  // Must stay declared before `rows`: members are initialised in order of declaration, and `rows`
  // is constructed from this one.
  FakeRows source;
  SheetRows rows;
  RecordingSink found;
  // Starts as a successful but empty reading because the real outcome is assigned in the
  // constructor's body, not in the initialiser list.
  Result<std::optional<HeaderFields>> result = std::optional<HeaderFields>();
};

// A complete, valid row 2.
std::vector<Cell> validRow2() {
  // Valid here means that nothing is refused. The A2 and H2 values still draw warnings, for wrong
  // check digits and for a sender that is not six digits, so tests that compare warnings put
  // acceptedA2H2() over them.
  return {cell('A', whole("123456789")), cell('B', date(2024, 9, 1)), cell('C', date(2024, 9, 30)),
          cell('D', text("INST")),       cell('E', whole("42")),      cell('F', whole("7")),
          cell('G', text("R")),          cell('H', text("SENDER"))};
}

// What validRow2() must give, in the member order of HeaderFields. Dates become year-month-day
// texts, and D2 and E2 are joined without a separator: "INST" and 42 make "INST42". Change this
// together with validRow2().
HeaderFields validFields() {
  return {whole("123456789"), "2024-09-01", "2024-09-30", "INST42", whole("7"), "R", "SENDER"};
}

// Row 2 with `changes` applied: each replaces the cell of its column, or
// removes it when it is empty and no formula.
Row row2With(const std::vector<Cell>& changes) {
  std::vector<Cell> cells = validRow2();
  // The changes apply in order and each first erases its column, so the last change of a column
  // wins. The callers rely on this when they put their own A2 or H2 after the accepted ones.
  for (const Cell& change : changes) {
    std::erase_if(cells, [&](const Cell& c) { return c.column == change.column; });
    // A formula without result is kept although it has no value, since the reader must tell it
    // from an empty cell. An empty text is kept as well: it is a value, not Empty.
    if (!isEmpty(change.value) || change.formulaWithoutResult) cells.push_back(change);
  }
  // Changed cells were appended at the end; sorting puts them back in column order, from A to H,
  // as in validRow2().
  std::sort(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.column < b.column; });
  return Row{2, cells};
}

// As a change for row2With(), this removes the cell of that column: the value is empty and no
// formula is set.
Cell none(char letter) { return cell(letter, Empty{}); }

struct FieldsCase {
  const char* name;
  std::vector<Cell> changes;
  // A function rather than a value, so that the expected fields are built when the test runs.
  // Lambdas without a capture convert to this pointer, as does validFields itself.
  HeaderFields (*expected)();
};

// GoogleTest finds this overload by the argument's namespace when it prints a parameter. Without
// it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

// For cases in which D2 and E2 alone differ: the other fields stay those of the valid row, so a
// change that leaks into them fails the test too.
HeaderFields withReferentie(std::string referentie) {
  HeaderFields fields = validFields();
  fields.referentie = std::move(referentie);
  return fields;
}

// The reference is D2 followed by E2, with white space kept. In E2 a zero, 0.0, false or empty
// text adds nothing, while true adds "TRUE". With D2 empty and E2 zero the reference is therefore
// "", yet row 2 is not refused, because E2 does hold a value.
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
       // The é must change as well, so upper case has to reach beyond the ASCII letters.
       fields.Bestandstype = "TZÉ";
       return fields;
     }},
    {"time of day dropped, any kind of A2 and H2",
     {cell('A', text("0123.456")), cell('B', date(2024, 9, 1, 23, 59)), cell('H', whole("99"))},
     [] {
       HeaderFields fields = validFields();
       // A2 keeps the kind and the characters it was stored with, while H2 becomes a text: the
       // number 99 gives "99". B2 at 23:59 still gives 2024-09-01, so the expected start date is
       // left alone here.
       fields.stamnr = text("0123.456");
       fields.IdVerzender = "99";
       return fields;
     }},
    {"F2 kept as stored",
     {cell('F', text("007"))},
     [] {
       HeaderFields fields = validFields();
       // Neither turned into the number 7 nor padded: the field holds the text as it stood in the
       // cell.
       fields.filenr = text("007");
       return fields;
     }},
};

class ReadHeaderFields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ReadHeaderFields, TakesTheFieldsOfRow2) {
  const Reading reading({row2With(GetParam().changes)});
  ASSERT_TRUE(reading.result.ok()) << reading.result.error().describe();
  ASSERT_TRUE(reading.result->has_value()) << ::testing::PrintToString(reading.found.found);
  // Checks refusals alone, since the valid row's A2 and H2 put warnings in the sink.
  EXPECT_TRUE(reading.found.refusals().empty());
  // The first star opens the Result, the second the optional inside it; the two assertions above
  // make both steps valid.
  EXPECT_EQ(**reading.result, GetParam().expected());
}

// The prefix makes this suite HeaderFields/ReadHeaderFields, which keeps it apart from the plain
// HeaderFields tests when filtering.
INSTANTIATE_TEST_SUITE_P(HeaderFields, ReadHeaderFields, ::testing::ValuesIn(kFieldsCases),
                         testing::caseName<::testing::TestParamInfo<FieldsCase>>);

struct RefusalCase {
  const char* name;
  std::vector<Cell> changes;
  Refusal expected;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Leave `value` out for a formula without result, whose refusal carries no value. The other
// refusals quote the cell as stored, so G2 "c:" is expected in lower case although the field
// itself would be put in upper case.
Refusal at(MessageId id, const char* cellName, CellValue value = {}) {
  return Refusal::atCell(id, cellName, std::move(value));
}

// Cases with two faults pin the order of the checks: empty fields, wrong dates, formulas without
// result, characters barred from file names, characters barred from XML. With G2 empty and B2
// "1/9", G2 is reported first; with "<" in H2 and a control character in A2, H2 is. Among the file
// name checks H2 precedes G2. In the XML cases, EF BF BE is well-formed UTF-8 for U+FFFE, which
// XML 1.0 does not allow, while C3 alone starts a two-byte sequence that never ends.
const RefusalCase kRefusalCases[] = {
    {"A2 empty", {none('A')}, Refusal::emptyFields({"A2"})},
    {"H2 empty", {none('H')}, Refusal::emptyFields({"H2"})},
    {"each empty field named",
     {none('H'), none('B'), none('F')},
     Refusal::emptyFields({"B2", "F2", "H2"})},
    {"D2 and E2 empty", {none('D'), none('E')}, Refusal::of(MessageId::Emptyline_deel2)},
    {"A2, D2 and E2 empty: the first message first",
     {none('A'), none('D'), none('E')},
     Refusal::emptyFields({"A2"})},
    {"an empty field before a wrong date",
     {none('G'), cell('B', text("1/9"))},
     Refusal::emptyFields({"G2"})},
    {"A2 a date",
     {cell('A', date(2024, 1, 1))},
     at(MessageId::DatumInPlaatsVanRszNummer, "A2", date(2024, 1, 1))},
    {"B2 a text",
     {cell('B', text("2024-09-01"))},
     at(MessageId::GeenDatum, "B2", text("2024-09-01"))},
    {"C2 a number", {cell('C', whole("45565"))}, at(MessageId::GeenDatum, "C2", whole("45565"))},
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
     at(MessageId::GeenDatum, "C2", text("x"))},
    {"H2 with a slash",
     {cell('H', text("A/B"))},
     at(MessageId::TekensInBestandsnaam, "H2", text("A/B"))},
    {"H2 with a backslash",
     {cell('H', text("..\\x"))},
     at(MessageId::TekensInBestandsnaam, "H2", text("..\\x"))},
    {"H2 with a tab",
     {cell('H', text("A\tB"))},
     at(MessageId::TekensInBestandsnaam, "H2", text("A\tB"))},
    {"G2 with a colon, as typed",
     {cell('G', text("c:"))},
     at(MessageId::TekensInBestandsnaam, "G2", text("c:"))},
    {"G2 with a question mark",
     {cell('G', text("?"))},
     at(MessageId::TekensInBestandsnaam, "G2", text("?"))},
    {"H2 before G2",
     {cell('H', text("*")), cell('G', text("|"))},
     at(MessageId::TekensInBestandsnaam, "H2", text("*"))},
    {"F2 text with a separator",
     {cell('F', text("1/2"))},
     at(MessageId::TekensInBestandsnaam, "F2", text("1/2"))},
    {"F2 a date-time",
     {cell('F', date(2024, 1, 1))},
     at(MessageId::DatumInPlaatsVanVolgnummer, "F2", date(2024, 1, 1))},
    {"F2 a date-time with a time",
     {cell('F', date(2024, 1, 1, 8, 0))},
     at(MessageId::DatumInPlaatsVanVolgnummer, "F2", date(2024, 1, 1, 8, 0))},
    {"file name before XML",
     {cell('A', text("\x01")), cell('H', text("<"))},
     at(MessageId::TekensInBestandsnaam, "H2", text("<"))},
    {"A2 with a control character",
     {cell('A', text("12\x02"))},
     at(MessageId::TekensInXml, "A2", text("12\x02"))},
    {"D2 with U+FFFE",
     {cell('D', text("a\xEF\xBF\xBE"))},
     at(MessageId::TekensInXml, "D2", text("a\xEF\xBF\xBE"))},
    {"E2 with a vertical tab",
     {cell('E', text("\x0B"))},
     at(MessageId::TekensInXml, "E2", text("\x0B"))},
    {"D2 with a broken UTF-8 sequence",
     {cell('D', text("\xC3"))},
     at(MessageId::TekensInXml, "D2", text("\xC3"))},
};

class ReadHeaderRefusals : public ::testing::TestWithParam<RefusalCase> {};

// The first refusal is the one a run shows in its box.
TEST_P(ReadHeaderRefusals, RefusesWithTheFirstProblemFirst) {
  const Reading reading({row2With(GetParam().changes)});
  ASSERT_TRUE(reading.result.ok()) << reading.result.error().describe();
  // A refused row is still a successful reading: the Result is ok and the optional in it is empty.
  EXPECT_FALSE(reading.result->has_value());
  const std::vector<Refusal> refusals = reading.found.refusals();
  ASSERT_FALSE(refusals.empty());
  // Compares the first refusal alone, because several cases leave more than one. The full list is
  // checked by ReadHeaderProblems.
  EXPECT_EQ(refusals.front(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(HeaderFields, ReadHeaderRefusals, ::testing::ValuesIn(kRefusalCases),
                         testing::caseName<::testing::TestParamInfo<RefusalCase>>);

// Every problem of row 2 at once: the refusals in the order above, then the
// warnings in column order. A cell that is empty or refused is not judged
// further.
struct ProblemsCase {
  const char* name;
  std::vector<Cell> changes;
  std::vector<Found> expected;
};

void PrintTo(const ProblemsCase& c, std::ostream* os) { *os << c.name; }

// The warning that F2 holds `value`, no whole number of at least 1, and the
// names get `sequence`.
Found sequenceWarning(std::string value, std::string sequence) {
  Warning warning = Warning::atCell(WarningId::VolgnummerGeenGeheelGetal, "F2", std::move(value));
  warning.becomes = std::move(sequence);
  return warning;
}

// validRow2() with an A2 and an H2 that the checks accept.
std::vector<Cell> acceptedA2H2() {
  return {cell('A', whole("175110801")), cell('H', text("000123"))};
}

// Puts the accepted A2 and H2 first, so that a change of A2 or H2 in `changes` replaces them in
// row2With().
std::vector<Cell> accepted(std::vector<Cell> changes) {
  std::vector<Cell> all = acceptedA2H2();
  all.insert(all.end(), changes.begin(), changes.end());
  return all;
}

// In the longest case D2 holds 22 characters, more than a reference may have, but no warning
// follows: E2 is refused, so the joined reference is not judged. In the next case H2 "a/b" is
// refused and gets no sender warning, while A2, B2, F2 and G2 each get theirs, in column order.
const ProblemsCase kProblemsCases[] = {
    {"an accepted row 2", acceptedA2H2(), {}},
    {"both messages of the empty fields",
     {none('A'), none('D'), none('E'), cell('H', text("000123"))},
     {Refusal::emptyFields({"A2"}), refusalOf(MessageId::Emptyline_deel2)}},
    {"every refusal, then the warnings of the cells left",
     accepted({none('C'), cell('A', date(2024, 1, 1)), cell('B', text("1/9")),
               formulaWithoutResult('F'), cell('G', text("?")), cell('E', text("\x01")),
               cell('D', text("A234567890123456789012"))}),
     {Refusal::emptyFields({"C2"}),
      Refusal::atCell(MessageId::DatumInPlaatsVanRszNummer, "A2", date(2024, 1, 1)),
      Refusal::atCell(MessageId::GeenDatum, "B2", text("1/9")),
      refusalAt(MessageId::FormuleZonderWaarde, "F2"),
      Refusal::atCell(MessageId::TekensInBestandsnaam, "G2", text("?")),
      Refusal::atCell(MessageId::TekensInXml, "E2", text("\x01"))}},
    {"refusals of some cells, warnings of others",
     accepted({cell('H', text("a/b")), cell('G', text("x")), cell('A', whole("123456789")),
               cell('B', date(1900, 3, 1)), cell('F', fractional(1.5))}),
     {Refusal::atCell(MessageId::TekensInBestandsnaam, "H2", text("a/b")),
      warningAt(WarningId::RszNummerControlegetal, "A2", "123456789"),
      warningAt(WarningId::DatumTeVroeg, "B2", "01/03/1900"), sequenceWarning("1.5", "001.5"),
      warningAt(WarningId::BestandstypeOnbekend, "G2", "x")}},
    {"F2 refused is not warned about",
     accepted({cell('F', text("1:2"))}),
     {Refusal::atCell(MessageId::TekensInBestandsnaam, "F2", text("1:2"))}},
    {"a date in F2 is refused, not warned about",
     accepted({cell('F', date(2024, 12, 16))}),
     {Refusal::atCell(MessageId::DatumInPlaatsVanVolgnummer, "F2", date(2024, 12, 16))}},
    {"warnings alone keep the fields",
     {cell('A', whole("123456789")), cell('H', whole("123")), cell('C', date(2024, 8, 31))},
     {warningAt(WarningId::RszNummerControlegetal, "A2", "123456789"),
      warningAt(WarningId::EindeVoorBegin, "C2", "31/08/2024"),
      warningAt(WarningId::AfzenderGeenZesCijfers, "H2", "123")}},
};

class ReadHeaderProblems : public ::testing::TestWithParam<ProblemsCase> {};

TEST_P(ReadHeaderProblems, ReportsEveryProblemInOrder) {
  const ProblemsCase& c = GetParam();
  const Reading reading({row2With(c.changes)});
  ASSERT_TRUE(reading.result.ok()) << reading.result.error().describe();
  // Compares the whole list, so a missing, extra or misplaced problem fails the test.
  EXPECT_EQ(reading.found.found, c.expected);
  const bool refused = !reading.found.refusals().empty();
  // Fields are returned exactly when nothing was refused; warnings do not hold them back.
  EXPECT_EQ(reading.result->has_value(), !refused);
}

INSTANTIATE_TEST_SUITE_P(HeaderFields, ReadHeaderProblems, ::testing::ValuesIn(kProblemsCases),
                         testing::caseName<::testing::TestParamInfo<ProblemsCase>>);

// One row per warning of row 2, with the cell it names.
struct WarningCase {
  const char* name;
  std::vector<Cell> changes;
  std::optional<Found> expected;  // none: row 2 passes without a word
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// The A2 numbers fit 96 - (leading digits x 100 mod 97) as check digits. For 1751108 the remainder
// is 95, so 01 is right and 02 draws a warning. For 1002 the result is 0, which must be written as
// 97: 100297 passes and 100200 does not. In F2 the sequence is filled with zeros to five
// characters behind any sign, so "-7" gives "-0007". The number 0 and an empty text give "00001",
// but the text "00" stays zero and gives "00000".
const WarningCase kWarningCases[] = {
    {"A2 valid", {}, {}},
    {"A2 the lowest number", {cell('A', whole("100006"))}, {}},
    {"A2 the highest number", {cell('A', whole("199999934"))}, {}},
    {"A2 a text of digits", {cell('A', text("175110801"))}, {}},
    {"A2 wrong check digits",
     {cell('A', whole("175110802"))},
     warningAt(WarningId::RszNummerControlegetal, "A2", "175110802")},
    {"A2 check digits 97 in place of 0", {cell('A', whole("100297"))}, {}},
    {"A2 check digits 0 where 97 belongs",
     {cell('A', whole("100200"))},
     warningAt(WarningId::RszNummerControlegetal, "A2", "100200")},
    {"A2 formatted text",
     {cell('A', text("175-1108-01"))},
     warningAt(WarningId::RszNummerOngeldig, "A2", "175-1108-01")},
    {"A2 a fraction",
     {cell('A', fractional(175110801.5))},
     warningAt(WarningId::RszNummerOngeldig, "A2", "175110801.5")},
    {"A2 more than 9 digits",
     {cell('A', whole("1751108010"))},
     warningAt(WarningId::RszNummerOngeldig, "A2", "1751108010")},
    {"A2 below the range",
     {cell('A', whole("99990"))},
     warningAt(WarningId::RszNummerOngeldig, "A2", "99990")},
    {"A2 above the range",
     {cell('A', whole("200000000"))},
     warningAt(WarningId::RszNummerOngeldig, "A2", "200000000")},
    {"A2 a provisional number",
     {cell('A', whole("5123456789"))},
     warningAt(WarningId::RszNummerVoorlopig, "A2", "5123456789")},
    {"B2 on 1 January 1920", {cell('B', date(1920, 1, 1))}, {}},
    {"B2 before 1920",
     {cell('B', date(1919, 12, 31))},
     warningAt(WarningId::DatumTeVroeg, "B2", "31/12/1919")},
    {"C2 at the end of the tenth year ahead", {cell('C', date(2034, 12, 31, 23, 59))}, {}},
    {"C2 beyond the tenth year ahead",
     {cell('C', date(2035, 1, 1))},
     warningAt(WarningId::DatumTeVer, "C2", "01/01/2035")},
    {"C2 on the day of B2", {cell('C', date(2024, 9, 1))}, {}},
    {"C2 earlier on the day of B2, by the time of day",
     {cell('B', date(2024, 9, 1, 18, 0)), cell('C', date(2024, 9, 1, 8, 0))},
     {}},
    {"C2 before B2",
     {cell('C', date(2024, 8, 31))},
     warningAt(WarningId::EindeVoorBegin, "C2", "31/08/2024")},
    {"reference of 20 characters",
     {cell('D', text("1234567890123456789")), cell('E', text("é"))},
     {}},
    {"reference of 21 characters",
     {cell('D', text("12345678901234567890")), cell('E', text("é"))},
     [] {
       // Built by hand since this warning has a value but no cell: the reference comes from D2 and
       // E2 together. The limit counts characters, not bytes: 19 digits and "é" are 20 characters
       // in 21 bytes and pass, while 20 digits and "é" are one too many.
       Warning warning = Warning::of(WarningId::ReferentieTeLang);
       warning.value = "12345678901234567890é";
       return Found(warning);
     }()},
    {"reference empty: D2 empty and E2 zero",
     {none('D'), cell('E', whole("0"))},
     Found(Warning::of(WarningId::ReferentieLeeg))},
    {"reference only white space",
     {cell('D', text("  ")), none('E')},
     Found(Warning::of(WarningId::ReferentieLeeg))},
    {"G2 t in lower case", {cell('G', text("t"))}, {}},
    {"G2 neither T nor R, quoted as typed",
     {cell('G', text("test "))},
     warningAt(WarningId::BestandstypeOnbekend, "G2", "test ")},
    {"F2 a whole number", {cell('F', whole("12"))}, {}},
    {"F2 a text of digits", {cell('F', text("007"))}, {}},
    {"F2 a fraction", {cell('F', fractional(1.5))}, sequenceWarning("1.5", "001.5")},
    {"F2 a fraction without fractional part",
     {cell('F', fractional(7.0))},
     sequenceWarning("7.0", "007.0")},
    {"F2 negative", {cell('F', whole("-7"))}, sequenceWarning("-7", "-0007")},
    {"F2 zero: the names count from 1", {cell('F', whole("0"))}, sequenceWarning("0", "00001")},
    {"F2 the text 0", {cell('F', text("00"))}, sequenceWarning("00", "00000")},
    {"F2 a text that is not digits", {cell('F', text("+7"))}, sequenceWarning("+7", "+0007")},
    {"F2 letters", {cell('F', text("een"))}, sequenceWarning("een", "00een")},
    {"F2 an empty text", {cell('F', text(""))}, sequenceWarning("", "00001")},
    {"F2 a truth value", {cell('F', truth(true))}, sequenceWarning("TRUE", "0TRUE")},
    {"H2 six digits as a text", {cell('H', text("012345"))}, {}},
    {"H2 six digits as a number", {cell('H', whole("123456"))}, {}},
    {"H2 a number losing its zeros",
     {cell('H', whole("123"))},
     warningAt(WarningId::AfzenderGeenZesCijfers, "H2", "123")},
    {"H2 letters",
     {cell('H', text("SENDER"))},
     warningAt(WarningId::AfzenderGeenZesCijfers, "H2", "SENDER")},
};

class ReadHeaderWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ReadHeaderWarnings, WarnsAndKeepsTheFields) {
  const WarningCase& c = GetParam();
  std::vector<Cell> changes = acceptedA2H2();
  // The case's own changes go last so that they win over the accepted A2 and H2.
  changes.insert(changes.end(), c.changes.begin(), c.changes.end());
  const Reading reading({row2With(changes)});
  ASSERT_TRUE(reading.result.ok()) << reading.result.error().describe();
  EXPECT_TRUE(reading.result->has_value());
  // An empty list stands for a case without a warning, so the comparison below also proves that
  // nothing else was recorded.
  std::vector<Found> expected;
  if (c.expected) expected.push_back(*c.expected);
  EXPECT_EQ(reading.found.found, expected);
}

INSTANTIATE_TEST_SUITE_P(HeaderFields, ReadHeaderWarnings, ::testing::ValuesIn(kWarningCases),
                         testing::caseName<::testing::TestParamInfo<WarningCase>>);

TEST(HeaderFields, Row2ReadAsEmptyWhenTheSheetSkipsIt) {
  // Row 1 gets the cells of a valid row 2 on purpose: a reader that went by position instead of
  // row number would return fields here.
  const Row row1{1, validRow2()};
  const Row row6{6, {cell('A', text("x"))}};
  for (const std::vector<Row>& sheet :
       {std::vector<Row>{}, std::vector<Row>{row1}, std::vector<Row>{row1, row6}}) {
    // The three sheets share the same assertions; their sizes of 0, 1 and 2 rows tell which one
    // failed.
    SCOPED_TRACE(::testing::Message() << sheet.size() << " rows");
    const Reading reading(sheet);
    ASSERT_TRUE(reading.result.ok());
    EXPECT_FALSE(reading.result->has_value());
    // D2 and E2 are missing from the list of empty fields because one of them may be empty; both
    // being empty has its own message, which comes second.
    EXPECT_EQ(reading.found.found,
              (std::vector<Found>{Refusal::emptyFields({"A2", "B2", "C2", "F2", "G2", "H2"}),
                                  refusalOf(MessageId::Emptyline_deel2)}));
  }
}

TEST(HeaderFields, LeavesTheRowsBelowRow2ToTheWalk) {
  RecordingSink found;
  FakeRows source(
      {Row{1, {cell('A', text("titles"))}}, Row{2, validRow2()}, Row{6, {cell('A', text("x"))}}});
  SheetRows rows(source);
  // Ok says no more than that reading went without an error.
  ASSERT_TRUE(readHeader(rows, kRunYear, found).ok());
  auto next = rows.next();
  ASSERT_TRUE(next.ok() && next->has_value());
  // Row 2 has been consumed and nothing after it: the next call hands out row 6.
  EXPECT_EQ((*next)->number, 6u);

  // Without a row 2 the reader learns that it is missing from meeting row 7. That row must still
  // come out of next(), or the first row below the gap would be lost.
  FakeRows skipping({Row{7, {cell('A', text("x"))}}});
  SheetRows skippingRows(skipping);
  // Ok although row 2 is missing: that is a refusal in `found`, not an error.
  ASSERT_TRUE(readHeader(skippingRows, kRunYear, found).ok());
  next = skippingRows.next();
  ASSERT_TRUE(next.ok() && next->has_value());
  EXPECT_EQ((*next)->number, 7u);
}

TEST(HeaderFields, PassesTheReadersErrorOn) {
  RecordingSink found;
  // A source without rows that fails when it is read.
  FakeRows source({}, 0);
  SheetRows rows(source);
  auto header = readHeader(rows, kRunYear, found);
  ASSERT_FALSE(header.ok());
  // The reader's error must arrive unchanged, with its place in the sheet's XML.
  EXPECT_EQ(header.error().describe(), "xl/worksheets/sheet1.xml:3: malformed XML");
  // A failed read is no problem of row 2: it travels in the Result and the sink stays empty.
  EXPECT_TRUE(found.found.empty());
}

}  // namespace
}  // namespace tv
