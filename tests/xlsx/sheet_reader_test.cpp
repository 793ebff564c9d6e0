/*
 * Runs small workbooks through the whole reader and compares the printed cells, or the error, with
 * what the sheet's XML should give. The helpers put a sheet into a workbook with fixed styles and
 * shared strings, so a case's s and t="s" indexes refer to the tables below. Two parameterised
 * suites cover single cells that read well and sheets that must be refused. The remaining tests
 * cover the 1904 date system, implied positions, namespaces, sheets without cells and line numbers
 * in errors.
 */
#include "xlsx/sheet_reader.h"

#include <gtest/gtest.h>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

using testing::describe;
using testing::MiniWorkbook;
using testing::readWorkbookBytes;

// Serves both to find the part to replace and as the start of each expected error place.
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";

// Styles by index: 0 general, 1 built-in 14, 2 "dd/mm/yyyy", 3 "[$-813]d mmmm yyyy",
// 4 "0.00", 5 "\"d\"0", 6 "[Red]0", 7 built-in 22, 8 built-in 45 (mm:ss), 9 built-in 2.
constexpr const char* kNumFmts = R"(<numFmt numFmtId="164" formatCode="dd/mm/yyyy"/>)"
                                 R"(<numFmt numFmtId="165" formatCode="[$-813]d mmmm yyyy"/>)"
                                 R"(<numFmt numFmtId="166" formatCode="0.00"/>)"
                                 R"(<numFmt numFmtId="167" formatCode="&quot;d&quot;0"/>)"
                                 R"(<numFmt numFmtId="168" formatCode="[Red]0"/>)";
// A cell's s is the position in this list, not the format number: s="3" picks the fourth entry,
// format 165. There are ten entries, so 9 is the last valid style and kBadSheets uses 10 as the
// first missing one. Adding a style means changing that case too.
constexpr const char* kCellXfs =
    R"(<xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
    R"(<xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="168"/><xf numFmtId="22"/>)"
    R"(<xf numFmtId="45"/><xf numFmtId="2"/>)";

// Shared strings by index: 0 "nul", 1 runs "Jan " + "Peeters" with a phonetic run,
// 2 blanks kept, 3 an escaped carriage return, 4 an escaped escape, 5 empty,
// 6 non-ASCII.
constexpr const char* kSharedStrings =
    R"(<si><t>nul</t></si>)"
    R"(<si><r><rPr><b/></rPr><t xml:space="preserve">Jan </t></r><r><t>Peeters</t></r>)"
    R"(<rPh sb="0" eb="1"><t>YAN</t></rPh><phoneticPr fontId="1"/></si>)"
    R"(<si><t xml:space="preserve">  twee  spaties  </t></si>)"
    R"(<si><t>_x000D_lijn</t></si>)"
    R"(<si><t>_x005F_x000D_</t></si>)"
    R"(<si><t/></si>)"
    R"(<si><t>Ren&#233; &#8364; &#x1F600;</t></si>)";

// Takes the content of sheetData alone; the worksheet element around it comes from MiniWorkbook.
// The tables are always filled in, even for sheets that use no style or shared string.
MiniWorkbook bookWithSheet(const std::string& sheetData) {
  MiniWorkbook book;
  book.sheetData = sheetData;
  book.sharedStrings = kSharedStrings;
  book.numFmts = kNumFmts;
  book.cellXfs = kCellXfs;
  return book;
}

// The cell must be A1, since the test puts A1 and row 1 into the text it expects.
struct CellCase {
  const char* name;
  std::string cellXml;   // one <c> in row 1
  std::string expected;  // the printed value, or "formula without result"
};

class SheetReaderCells : public ::testing::TestWithParam<CellCase> {};

// Wraps the cell in row 1 and compares the whole description, so an extra cell, another kind or a
// wrong last row fails as well. Empty cells are expected in the output too: a cell with formatting
// alone prints as Empty and still counts for the last row.
TEST_P(SheetReaderCells, ReadsTheStoredValueWithItsKind) {
  const CellCase& c = GetParam();
  const auto contents =
      readWorkbookBytes(bookWithSheet("<row r=\"1\">" + c.cellXml + "</row>").bytes());
  // Stops here on an error, because the next line dereferences the result.
  ASSERT_TRUE(contents.ok()) << contents.error().describe();
  EXPECT_EQ(describe(*contents), "1: A1=" + c.expected + "\nlast row 1\n") << c.cellXml;
}

// Serial 45536 in a date style is 2024-09-01, and .75 adds 18:00. Times are rounded:
// 45536.999999999898 is some nine microseconds short of midnight and becomes 2024-09-02. Serial 60
// would be 29 February 1900, a day that never was, and 2958466 is the day after 9999-12-31, so
// both stay numbers. An empty <v> means different things: Text for t="str", "formula without
// result" for a number with a formula, Empty for a number without one. Style 99 does not exist,
// yet text that carries it is read.
const CellCase kCellCases[] = {
    // Shared strings.
    {"Shared", R"(<c r="A1" t="s"><v>0</v></c>)", R"(Text("nul"))"},
    {"SharedRunsWithoutPhonetic", R"(<c r="A1" t="s"><v>1</v></c>)", R"(Text("Jan Peeters"))"},
    {"SharedBlanksKept", R"(<c r="A1" t="s"><v>2</v></c>)", R"(Text("  twee  spaties  "))"},
    {"SharedEscape", R"(<c r="A1" t="s"><v>3</v></c>)", "Text(\"\rlijn\")"},
    {"SharedEscapedEscape", R"(<c r="A1" t="s"><v>4</v></c>)", R"(Text("_x000D_"))"},
    {"SharedEmpty", R"(<c r="A1" t="s"><v>5</v></c>)", R"(Text(""))"},
    {"SharedNonAscii", R"(<c r="A1" t="s"><v>6</v></c>)",
     "Text(\"Ren\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\")"},
    {"SharedIndexWithLeadingZeros", R"(<c r="A1" t="s"><v>006</v></c>)",
     "Text(\"Ren\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\")"},
    // Inline strings.
    {"Inline", R"(<c r="A1" t="inlineStr"><is><t> los </t></is></c>)", R"(Text(" los "))"},
    {"InlineRuns",
     R"(<c r="A1" t="inlineStr"><is><r><t>a</t></r><r><rPr/><t>b</t></r><rPh><t>x</t></rPh></is></c>)",
     R"(Text("ab"))"},
    {"InlineEscape", R"(<c r="A1" t="inlineStr"><is><t>a_x000A_b</t></is></c>)", "Text(\"a\nb\")"},
    {"InlineEmptyText", R"(<c r="A1" t="inlineStr"><is><t/></is></c>)", R"(Text(""))"},
    {"InlineWithoutText", R"(<c r="A1" t="inlineStr" s="1"/>)", "Empty(\"\")"},
    {"InlineMarkupInText", R"(<c r="A1" t="inlineStr"><is><t>&lt;b&gt; &amp; "</t></is></c>)",
     R"(Text("<b> & ""))"},
    // Formula strings, truth values, errors, ISO date-times.
    {"FormulaString", R"(<c r="A1" t="str"><f>B1&amp;""</f><v>abc</v></c>)", R"(Text("abc"))"},
    {"FormulaEmptyString", R"(<c r="A1" t="str"><f>""</f><v></v></c>)", R"(Text(""))"},
    {"FormulaStringEscape", R"(<c r="A1" t="str"><f>B1</f><v>_x0009_x</v></c>)", "Text(\"\tx\")"},
    {"FormulaStringWithoutResult", R"(<c r="A1" t="str"><f>B1</f></c>)", "formula without result"},
    {"TruthTrue", R"(<c r="A1" t="b"><v>1</v></c>)", R"(TruthValue("TRUE"))"},
    {"TruthFalse", R"(<c r="A1" t="b"><v>0</v></c>)", R"(TruthValue("FALSE"))"},
    {"TruthWord", R"(<c r="A1" t="b"><v>true</v></c>)", R"(TruthValue("TRUE"))"},
    {"FormulaTruth", R"(<c r="A1" t="b"><f>1=1</f><v>1</v></c>)", R"(TruthValue("TRUE"))"},
    {"Error", R"(<c r="A1" t="e"><v>#N/A</v></c>)", R"(Text("#N/A"))"},
    {"FormulaError", R"(<c r="A1" t="e"><f>1/0</f><v>#DIV/0!</v></c>)", R"(Text("#DIV/0!"))"},
    {"IsoDate", R"(<c r="A1" t="d"><v>2024-09-01</v></c>)", R"(DateTime("2024-09-01"))"},
    {"IsoDateTime", R"(<c r="A1" t="d" s="1"><v>2024-09-01T08:00:00</v></c>)",
     R"(DateTime("2024-09-01T08:00:00"))"},
    // Numbers: whole or fractional by the stored text.
    {"Whole", R"(<c r="A1"><v>7</v></c>)", R"(WholeNumber("7"))"},
    {"WholeNegative", R"(<c r="A1" t="n"><v>-7</v></c>)", R"(WholeNumber("-7"))"},
    {"WholePlusAndZeros", R"(<c r="A1"><v>+0042</v></c>)", R"(WholeNumber("42"))"},
    {"WholeTwentyDigits", R"(<c r="A1"><v>12345678901234567890</v></c>)",
     R"(WholeNumber("12345678901234567890"))"},
    {"WholeNationalNumber", R"(<c r="A1"><v>85073003328</v></c>)", R"(WholeNumber("85073003328"))"},
    {"FractionalPointZero", R"(<c r="A1"><v>7.0</v></c>)", R"(FractionalNumber("7.0"))"},
    {"FractionalExponent", R"(<c r="A1"><v>1E+16</v></c>)", R"(FractionalNumber("1e+16"))"},
    {"FractionalSmall", R"(<c r="A1"><v>1.5e-05</v></c>)", R"(FractionalNumber("1.5e-05"))"},
    {"FractionalHalf", R"(<c r="A1"><v>12.5</v></c>)", R"(FractionalNumber("12.5"))"},
    {"FractionalShortest", R"(<c r="A1"><v>0.10000000000000001</v></c>)",
     R"(FractionalNumber("0.1"))"},
    // Numbers in date and time formats.
    {"DateBuiltIn", R"(<c r="A1" s="1"><v>45536</v></c>)", R"(DateTime("2024-09-01"))"},
    {"DateCustom", R"(<c r="A1" s="2"><v>45536</v></c>)", R"(DateTime("2024-09-01"))"},
    {"DateCustomWithLocale", R"(<c r="A1" s="3"><v>45536</v></c>)", R"(DateTime("2024-09-01"))"},
    {"DateFractionalText", R"(<c r="A1" s="2"><v>45536.0</v></c>)", R"(DateTime("2024-09-01"))"},
    {"DateAlmostEight", R"(<c r="A1" s="1"><v>45536.333333333299</v></c>)",
     R"(DateTime("2024-09-01T08:00:00"))"},
    {"DateAlmostMidnight", R"(<c r="A1" s="1"><v>45536.999999999898</v></c>)",
     R"(DateTime("2024-09-02"))"},
    {"DateTimeBuiltIn", R"(<c r="A1" s="7"><v>45536.75</v></c>)",
     R"(DateTime("2024-09-01T18:00:00"))"},
    {"DateFormulaResult", R"(<c r="A1" s="1"><f>TODAY()</f><v>45536</v></c>)",
     R"(DateTime("2024-09-01"))"},
    {"NotDateTwoDecimals", R"(<c r="A1" s="4"><v>45536</v></c>)", R"(WholeNumber("45536"))"},
    {"NotDateQuotedD", R"(<c r="A1" s="5"><v>45536</v></c>)", R"(WholeNumber("45536"))"},
    {"NotDateColour", R"(<c r="A1" s="6"><v>45536</v></c>)", R"(WholeNumber("45536"))"},
    {"NotDateBuiltInTwo", R"(<c r="A1" s="9"><v>45536.5</v></c>)",
     R"(FractionalNumber("45536.5"))"},
    // A serial no date shows stays the number it is.
    {"TimeOnlyDayZero", R"(<c r="A1" s="8"><v>0.5</v></c>)", R"(FractionalNumber("0.5"))"},
    {"DateNegative", R"(<c r="A1" s="1"><v>-1</v></c>)", R"(WholeNumber("-1"))"},
    {"DateBeyond9999", R"(<c r="A1" s="1"><v>2958466</v></c>)", R"(WholeNumber("2958466"))"},
    {"DateHuge", R"(<c r="A1" s="1"><v>1e20</v></c>)", R"(FractionalNumber("1e+20"))"},
    {"DateNaN", R"(<c r="A1" s="1"><v>NaN</v></c>)", R"(FractionalNumber("nan"))"},
    {"DateInfinite", R"(<c r="A1" s="1"><v>-INF</v></c>)", R"(FractionalNumber("-inf"))"},
    {"DateFake29February", R"(<c r="A1" s="1"><v>60</v></c>)", R"(WholeNumber("60"))"},
    {"DateLongWhole", R"(<c r="A1" s="1"><v>123456789012345678901234567890</v></c>)",
     R"(WholeNumber("123456789012345678901234567890"))"},
    // Formulas read as their stored result.
    {"FormulaWhole", R"(<c r="A1"><f>1+1</f><v>2</v></c>)", R"(WholeNumber("2"))"},
    {"FormulaShared", R"(<c r="A1"><f t="shared" si="0"/><v>3.5</v></c>)",
     R"(FractionalNumber("3.5"))"},
    {"FormulaWithoutResult", R"(<c r="A1"><f>1+1</f></c>)", "formula without result"},
    {"FormulaEmptyResult", R"(<c r="A1" s="1"><f>B1</f><v/></c>)", "formula without result"},
    // No value stored.
    {"FormattingOnly", R"(<c r="A1" s="1"/>)", R"(Empty(""))"},
    {"Bare", R"(<c r="A1"/>)", R"(Empty(""))"},
    {"SharedWithoutIndex", R"(<c r="A1" t="s"/>)", R"(Empty(""))"},
    {"EmptyNumber", R"(<c r="A1"><v></v></c>)", R"(Empty(""))"},
    {"UnusedStyleOnText", R"(<c r="A1" t="inlineStr" s="99"><is><t>x</t></is></c>)",
     R"(Text("x"))"},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, SheetReaderCells, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Day 0 is 1904-01-01 here, which puts a serial 1462 days later than in the 1900 system: 45536 is
// 2028-09-02 instead of 2024-09-01. Serial 0 is thus a valid date, while -1 lies before the first
// day and stays a number.
TEST(SheetReader, ConvertsSerialsInThe1904DateSystem) {
  const std::string sheet = testing::row(1, {{"A", "d:0"}, {"B", "d:45536"}, {"C", "d:-1"}});
  // Both spellings of an XML boolean must switch the date system.
  for (const char* value : {"1", "true"}) {
    // Built anew for each spelling, so the search below finds the original attribute again.
    MiniWorkbook book = bookWithSheet(sheet);
    book.date1904 = true;
    testing::Parts parts = book.parts();
    for (auto& [name, text] : parts) {
      if (name == "xl/workbook.xml") {
        // Relies on the exact text that MiniWorkbook writes, 12 characters long. If it were not
        // found, at would be npos and replace would throw, so the test cannot pass without the
        // attribute.
        const std::size_t at = text.find("date1904=\"1\"");
        text.replace(at, 12, std::string("date1904=\"") + value + "\"");
      }
    }
    EXPECT_EQ(describe(readWorkbookBytes(testing::zipParts(parts))),
              "1: A1=DateTime(\"1904-01-01\") B1=DateTime(\"2028-09-02\") "
              "C1=WholeNumber(\"-1\")\n"
              "last row 1\n")
        << "date1904=" << value;
  }
}

// A cell without r takes the column after the previous cell, and a row without r the number after
// the previous row. In row 2 the unnamed cells after B2 and E2 become C2 and F2; the unnamed row
// after it is row 3, and its first cell A3. After row 5 comes row 6, where the lower-case a6 is
// accepted as A6.
TEST(SheetReader, PositionsFollowThePreviousOneWhereRIsMissing) {
  const std::string sheet =
      R"(<row r="2"><c r="B2"><v>1</v></c><c><v>2</v></c><c r="E2"><v>3</v></c><c><v>4</v></c></row>)"
      R"(<row><c><v>5</v></c></row>)"
      R"(<row r="5" spans="1:3"><c r="C5" s="1"/></row>)"
      R"(<row><c r="a6"><v>6</v></c><c r="XFD6"><v>7</v></c></row>)"
      R"(<row r="8"></row>)"
      R"(<row r="9" customHeight="1"/>)";
  MiniWorkbook book = bookWithSheet(sheet);
  // Rows 8 and 9 hold no cells, so they are not printed and the last row stays 6. C5 has only a
  // style but is a cell, so row 5 is printed.
  EXPECT_EQ(describe(readWorkbookBytes(book.bytes())),
            "2: B2=WholeNumber(\"1\") C2=WholeNumber(\"2\") E2=WholeNumber(\"3\") "
            "F2=WholeNumber(\"4\")\n"
            "3: A3=WholeNumber(\"5\")\n"
            "5: C5=Empty(\"\")\n"
            "6: A6=WholeNumber(\"6\") XFD6=WholeNumber(\"7\")\n"
            "last row 6\n");
}

// A whole worksheet part, to test what MiniWorkbook's fixed frame cannot.
std::string withSheetPart(const std::string& sheetXml) {
  // Starts from a complete workbook, so the sheet put in can still use the styles and shared
  // strings above. Its own sheet is replaced whole, including the XML declaration and the
  // worksheet element, which lets a test choose namespaces and line breaks.
  testing::Parts parts = bookWithSheet("").parts();
  for (auto& [name, text] : parts) {
    if (name == kSheetPart) text = sheetXml;
  }
  return testing::zipParts(parts);
}

// Here the spreadsheet namespace is bound to x, and names without a prefix belong to another one.
// Rows 2 and 3 are therefore foreign and ignored with all they hold. In row 4 the unprefixed A4 is
// dropped although an x:v stands inside it, and B4 takes 2 from its x:v, not 1 from the foreign v.
// Comparing bare names would give extra rows and wrong values.
TEST(SheetReader, MatchesElementsByNamespaceWhateverThePrefix) {
  const std::string sheet =
      R"(<?xml version="1.0" encoding="UTF-8"?>)"
      R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
      R"( xmlns="urn:iets-anders" xmlns:o="urn:ander">)"
      R"(<x:dimension ref="A1:A1"/><x:sheetData>)"
      R"(<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>voor</x:t></x:is></x:c>)"
      R"(<x:c r="B1" s="1"><x:v>45536</x:v><o:v>99</o:v></x:c></x:row>)"
      R"(<row r="2"><c r="A2"><v>1</v></c></row>)"
      R"(<o:row r="3"><o:c r="A3"><o:v>1</o:v></o:c></o:row>)"
      R"(<x:row r="4"><c r="A4"><x:v>1</x:v></c><x:c r="B4"><v>1</v><x:v>2</x:v></x:c></x:row>)"
      R"(</x:sheetData></x:worksheet>)";
  EXPECT_EQ(describe(readWorkbookBytes(withSheetPart(sheet))),
            "1: A1=Text(\"voor\") B1=DateTime(\"2024-09-01\")\n"
            "4: B4=WholeNumber(\"2\")\n"
            "last row 4\n");
}

// The strict variant of the format uses another namespace for the same elements, so the reader has
// to know both.
TEST(SheetReader, ReadsTheStrictMarkupNamespace) {
  const std::string sheet =
      R"(<worksheet xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main"><sheetData>)"
      R"(<row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)";
  EXPECT_EQ(describe(readWorkbookBytes(withSheetPart(sheet))),
            "1: A1=WholeNumber(\"7\")\nlast row 1\n");
}

// Having no sheetData at all is not an error. Rows without cells do not count towards the last
// row: the third sheet names row 7 and still reports 0.
TEST(SheetReader, SheetsWithoutCells) {
  const struct {
    const char* name;
    std::string sheetXml;
  } cases[] = {
      {"no sheetData",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)"},
      {"empty sheetData",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
       R"(<sheetData/></worksheet>)"},
      {"rows without cells",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
       R"(<sheetData><row r="1"/><row r="7" ht="20"></row></sheetData></worksheet>)"},
  };
  for (const auto& c : cases) {
    // Comparing the full description also shows that no row is returned.
    EXPECT_EQ(describe(readWorkbookBytes(withSheetPart(c.sheetXml))), "last row 0\n") << c.name;
  }
}

// where is compared whole and message only in part, so wording around the telling words can change
// without breaking a case.
struct BadSheetCase {
  const char* name;
  std::string sheetData;
  std::string where;    // the error's exact `where`
  std::string message;  // a part of its message
};

class SheetReaderRefuses : public ::testing::TestWithParam<BadSheetCase> {};

// Opening and reading count as one here: the contents are an error wherever the fault shows up.
// Each case must be reported as damage to the file, at the stated place, with the offending value
// or position in the message.
TEST_P(SheetReaderRefuses, NamingThePlace) {
  const BadSheetCase& c = GetParam();
  const auto contents = readWorkbookBytes(bookWithSheet(c.sheetData).bytes());
  // The description is built only when the assertion fails, that is when contents hold a value, so
  // the dereference is valid there.
  ASSERT_FALSE(contents.ok()) << describe(*contents);
  EXPECT_EQ(contents.error().kind, Error::Kind::kDamaged);
  EXPECT_EQ(contents.error().where, c.where);
  EXPECT_NE(contents.error().message.find(c.message), std::string::npos)
      << contents.error().message;
}

const std::string kAt = std::string(kSheetPart) + ":1";

// Faults of position name only the line, while faults of value add the cell. Limits are tested one
// step beyond: row 1048577, column XFE, style 10 of ten, and shared string 7 of seven, whose last
// index is 6. An implied position can overflow as well, as with a cell after XFD1. Long values are
// cut to 40 bytes in messages, but never inside a character: after 39 letters j the two-byte é
// would end at byte 41, so it is left out whole.
const BadSheetCase kBadSheets[] = {
    // Row numbers.
    {"RowZero", R"(<row r="0"><c><v>1</v></c></row>)", kAt, "row number \"0\""},
    {"RowBeyondLast", R"(<row r="1048577"><c><v>1</v></c></row>)", kAt, "1048577"},
    {"RowHuge", R"(<row r="99999999999999999999999"/>)", kAt, "99999999999999999999999"},
    {"RowNegative", R"(<row r="-1"/>)", kAt, "\"-1\""},
    {"RowNotANumber", R"(<row r="2a"/>)", kAt, "\"2a\""},
    {"RowEmptyNumber", R"(<row r=""/>)", kAt, "row number \"\""},
    {"RowRepeated", R"(<row r="2"/><row r="2"/>)", kAt, "row 2 comes after row 2"},
    {"RowBackwards", R"(<row r="5"><c><v>1</v></c></row><row r="3"/>)", kAt,
     "row 3 comes after row 5"},
    {"RowImpliedBeyondLast", R"(<row r="1048576"/><row/>)", kAt, "follows row 1048576"},
    {"CellOutsideRow", R"(<c r="A1"><v>1</v></c>)", kAt, "a cell out of place"},
    {"RowInsideRow", R"(<row r="1"><row r="2"/></row>)", kAt, "a row out of place"},
    {"CellInsideCell", R"(<row r="1"><c r="A1"><c r="B1"/></c></row>)", kAt, "a cell out of place"},
    // Cell references.
    {"CellNoRow", R"(<row r="1"><c r="A"/></row>)", kAt, "\"A\" does not parse"},
    {"CellDigitsFirst", R"(<row r="1"><c r="1A"/></row>)", kAt, "\"1A\" does not parse"},
    {"CellAbsolute", R"(<row r="1"><c r="$A$1"/></row>)", kAt, "\"$A$1\" does not parse"},
    {"CellEmptyReference", R"(<row r="1"><c r=""/></row>)", kAt, "\"\" does not parse"},
    {"CellBeyondXFD", R"(<row r="1"><c r="XFE1"/></row>)", kAt, "\"XFE1\" lies beyond column XFD"},
    {"CellFourLetters", R"(<row r="1"><c r="AAAA1"/></row>)", kAt, "beyond column XFD"},
    {"CellRowZero", R"(<row r="1"><c r="A0"/></row>)", kAt, "\"A0\" has a row outside"},
    {"CellRowHuge", R"(<row r="1"><c r="A99999999999999999999"/></row>)", kAt, "row outside"},
    {"CellInAnotherRow", R"(<row r="2"><c r="B3"/></row>)", kAt, "\"B3\" stands in row 2"},
    {"CellRepeated", R"(<row r="1"><c r="B1"/><c r="B1"/></row>)", kAt,
     "cell B1 comes after cell B1"},
    {"CellBackwards", R"(<row r="1"><c r="C1"/><c r="A1"/></row>)", kAt,
     "cell A1 comes after cell C1"},
    {"CellImpliedBeyondXFD", R"(<row r="1"><c r="XFD1"/><c/></row>)", kAt, "follows column XFD"},
    // Values.
    {"StyleNotANumber", R"(<row r="1"><c r="B1" s="x"><v>1</v></c></row>)", kAt + ", cell B1",
     "style index \"x\""},
    {"StyleTooLarge", R"(<row r="1"><c r="B1" s="99999999999999999999"><v>1</v></c></row>)",
     kAt + ", cell B1", "style index \"99999999999999999999\""},
    {"StyleMissing", R"(<row r="1"><c r="B1" s="10"><v>1</v></c></row>)", kAt + ", cell B1",
     "style 10 does not exist"},
    {"SharedIndexOutOfRange", R"(<row r="1"><c r="B1" t="s"><v>7</v></c></row>)", kAt + ", cell B1",
     "index 7 is out of range (the table holds 7)"},
    {"SharedIndexHuge", R"(<row r="1"><c r="B1" t="s"><v>18446744073709551616</v></c></row>)",
     kAt + ", cell B1", "\"18446744073709551616\" is not a valid number"},
    {"SharedIndexNegative", R"(<row r="1"><c r="B1" t="s"><v>-1</v></c></row>)", kAt + ", cell B1",
     "\"-1\" is not a valid number"},
    {"NumberWithComma", R"(<row r="1"><c r="B1"><v>1,5</v></c></row>)", kAt + ", cell B1",
     "number \"1,5\" does not parse"},
    {"NumberText", R"(<row r="1"><c r="B1" s="1"><v>gisteren</v></c></row>)", kAt + ", cell B1",
     "does not parse"},
    {"NumberTooLarge", R"(<row r="1"><c r="B1"><v>1e999</v></c></row>)", kAt + ", cell B1",
     "beyond what a double holds"},
    {"TruthTwo", R"(<row r="1"><c r="B1" t="b"><v>2</v></c></row>)", kAt + ", cell B1",
     "truth value \"2\""},
    {"IsoDateBad", R"(<row r="1"><c r="B1" t="d"><v>2023-02-29</v></c></row>)", kAt + ", cell B1",
     "date-time \"2023-02-29\" does not parse"},
    {"UnknownType", R"(<row r="1"><c r="B1" t="x"><v>1</v></c></row>)", kAt + ", cell B1",
     "unknown cell type \"x\""},
    {"LongValueShownShort",
     "<row r=\"1\"><c r=\"B1\"><v>" + std::string(100000, '7') + "x</v></c></row>",
     kAt + ", cell B1", "\"" + std::string(40, '7') + "...\" does not parse"},
    {"LongValueShownWholeCharacters",
     "<row r=\"1\"><c r=\"B1\" t=\"b\"><v>" + std::string(39, 'j') +
         "\xC3\xA9\xC3\xA9</v></c></row>",
     kAt + ", cell B1", "\"" + std::string(39, 'j') + "...\" is neither 0 nor 1"},
};

// A failing case can be run alone by the name given here.
INSTANTIATE_TEST_SUITE_P(Sheet, SheetReaderRefuses, ::testing::ValuesIn(kBadSheets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetReader, ErrorsCarryTheLineOfTheirPlace) {
  const std::string sheet =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
      "<sheetData>\n"
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>\n"
      "<row r=\"2\">\n"
      "<c r=\"C2\" t=\"s\"><v>99</v></c></row>\n"
      "</sheetData></worksheet>";
  const auto contents = readWorkbookBytes(withSheetPart(sheet));
  ASSERT_FALSE(contents.ok());
  // The line comes first and the cell after it, the same form as in the table of refused sheets.
  EXPECT_EQ(contents.error().where, std::string(kSheetPart) + ":5, cell C2");
}

}  // namespace
}  // namespace tv
