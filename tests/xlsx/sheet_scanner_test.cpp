/*
 * Compares two ways of reading a worksheet part, the fast scanner and Expat alone, and checks
 * where the scanner gives up and hands the part to Expat. Small functions build sheet XML as text,
 * bookWithSheetPart packs it into a workbook, and readBothWays writes that to a temporary file and
 * reads it twice. Each reading becomes one text of rows, ended by the last row number or by the
 * error, so a single string comparison covers values, positions and failures. Two tables drive the
 * parameterised suites, and the other tests repeat a reading for many chunk sizes, with rows
 * handed back, or on workbooks from the source tree. Where only the two ways are compared, Expat
 * is the reference; elsewhere the expected text is written out.
 */
#include "xlsx/sheet_scanner.h"

#include <gtest/gtest.h>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

using testing::describe;
using testing::MiniWorkbook;

// Has to equal the name under which MiniWorkbook lists its sheet, because bookWithSheetPart finds
// the part to replace by this name. The expected error texts below begin with it too.
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";
const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Leaves the worksheet element open: whoever uses it has to add the end tag, or leave it out on
// purpose as the Unclosed case does.
const std::string kRoot =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";

// A workbook whose worksheet part is `sheetXml`, with shared strings and a date style.
std::string bookWithSheetPart(const std::string& sheetXml) {
  MiniWorkbook book;
  // Shared strings count from 0, so a cell with t="s" and the value 0 reads as "nul" and one with
  // the value 1 as "een".
  book.sharedStrings = R"(<si><t>nul</t></si><si><t>een</t></si>)";
  // Cells choose their format by position, also from 0: s="1" in the cases takes the second entry
  // of these styles.
  book.cellXfs = testing::kDateStyles;
  testing::Parts parts = book.parts();
  // The sheet is exchanged after the parts are made, so the XML goes in byte for byte, malformed
  // or not, while the rest of the workbook stays valid. The binding is by reference; with a copy
  // the assignment would be lost.
  for (auto& [name, text] : parts) {
    if (name == kSheetPart) text = sheetXml;
  }
  return testing::zipParts(parts);
}

// The rows as describe() shows them (the error instead of the last row when
// one ends the reading), and whether Expat took over.
struct Reading {
  std::string rows;
  bool handedToExpat = false;
};

// Reads every row; empty rows are passed over after the first
// `passOverAfter` rows when that is set. With `handBack`, each row is copied
// and handed back to the reader (Worksheet::reuse) with its values in place.
Reading readWith(const std::filesystem::path& path, ReaderOptions options,
                 std::optional<std::size_t> passOverAfter = std::nullopt, bool handBack = false) {
  Result<Worksheet> sheet = openWorkbook(path, options);
  // A workbook that does not open gives no sheet to ask, so the reading is just the error line,
  // with handedToExpat false.
  if (!sheet) return {"error: " + sheet.error().describe() + "\n", false};
  testing::SheetContents contents;
  for (;;) {
    // Asked before the next row is fetched. Each turn of the loop adds one row or ends it, so the
    // sizes are equal at most once per reading: with passOverAfter 1, row 1 is returned as usual
    // and passing over starts with the row after it.
    if (passOverAfter && contents.rows.size() == *passOverAfter) sheet->passOverEmptyRows();
    Result<std::optional<Row>> row = sheet->nextRow();
    if (!row) {
      std::string rows = describe(contents);
      // describe() ends with a "last row" line, which means nothing when the reading broke off, so
      // it is cut and the error takes its place. The search runs from the end because a cell's
      // text could hold the same words.
      rows.erase(rows.rfind("last row"));
      return {rows + "error: " + row.error().describe() + "\n", sheet->handedToExpat()};
    }
    // A result that holds no row marks the end of the sheet, as opposed to an error, which is
    // dealt with above.
    if (!row->has_value()) break;
    if (handBack) {
      // The copy has to come before the move: after reuse() the row belongs to the reader, which
      // may fill it again for a later row. If the copy shared anything with it, earlier rows would
      // change in the description.
      contents.rows.push_back(**row);
      sheet->reuse(std::move(**row));
    } else {
      contents.rows.push_back(std::move(**row));
    }
  }
  // Set only once all rows are read, since rows that are passed over or empty can still raise the
  // last row number after the last one returned.
  contents.lastRow = sheet->lastRow();
  return {describe(contents), sheet->handedToExpat()};
}

// Reads the workbook with the fast scanner and with Expat alone.
std::pair<Reading, Reading> readBothWays(const std::string& bytes, std::size_t chunkSize = 64 << 10,
                                         std::optional<std::size_t> passOverAfter = std::nullopt,
                                         ReaderOptions options = {}) {
  // Declared first so that the directory outlives both readings of the file in it.
  testing::TempDir dir;
  const std::filesystem::path path = dir / "werkmap.xlsx";
  testing::writeBytes(path, bytes);
  // Replaces any chunk size in the options passed in, so callers set it through the parameter.
  options.chunkSize = chunkSize;
  // Uses fastScanner as the caller left it; only the second reading switches it off. The other
  // options are the same for both, so a difference between the readings comes from the scanner.
  Reading fast = readWith(path, options, passOverAfter);
  options.fastScanner = false;
  return {std::move(fast), readWith(path, options, passOverAfter)};
}

// One sheet part to read both ways. The name becomes part of the test's name, and no expected rows
// are given because Expat's reading supplies them.
struct ScanCase {
  const char* name;
  std::string sheetXml;
  bool handedToExpat;  // whether the scanner must leave this part to Expat
};

class SheetScannerReads : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SheetScannerReads, WhatExpatReads) {
  const ScanCase& c = GetParam();
  const auto [fast, expat] = readBothWays(bookWithSheetPart(c.sheetXml));
  // Errors are part of the rows text, so a part that Expat refuses must be refused with the same
  // message and after the same rows.
  EXPECT_EQ(fast.rows, expat.rows) << c.sheetXml;
  // Equal rows alone would also come from a scanner that handed everything to Expat. Checking the
  // flag both ways keeps the fast path in use for ordinary sheets and out of the cases it must
  // leave alone.
  EXPECT_EQ(fast.handedToExpat, c.handedToExpat) << fast.rows;
  EXPECT_FALSE(expat.handedToExpat);
}

// The text goes in unescaped and unchecked, which lets a case pass broken XML, such as an end tag
// that does not match.
std::string sheet(const std::string& sheetData) {
  return kDeclaration + kRoot + "<sheetData>" + sheetData + "</sheetData></worksheet>";
}

// A case marked true need not be bad XML: Comment and Cdata are well-formed and still go to Expat.
// In TextLikeARowStart the letter A makes 'Arow r="2" spans="1:8">' plain text inside sheetData,
// as a lone ">" is allowed in text. The first end tag of a row then closes nothing that is open,
// so the part is malformed, whereas a scanner that took the text for a row start would return row
// 2. In DuplicateByNamespace a:y and b:y differ as written but are one attribute, since both
// prefixes stand for urn:x.
const ScanCase kScanCases[] = {
    // The fast path: what spreadsheet applications write.
    {"Plain", sheet(R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1"><v>7</v></c></row>)"),
     false},
    {"NoDeclaration",
     kRoot + R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row>)" + "</sheetData></worksheet>",
     false},
    {"DeclarationInOtherForms",
     "<?xml version='1.0' encoding='utf-8'?>\r\n" + kRoot +
         R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)",
     false},
    {"ApplicationNamespaces",
     kDeclaration + "\r\n" +
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
         R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
         R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
         R"( mc:Ignorable="x14ac" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">)"
         R"(<dimension ref="A1:B2"/><sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
         R"(<sheetData><row r="1" spans="1:2" x14ac:dyDescent="0.3"><c r="A1" s="1"><v>45536</v></c>)"
         R"(<c r="B1" t="inlineStr"><is><t xml:space="preserve"> a </t></is></c></row></sheetData>)"
         R"(<pageSetup r:id="rId1"/></worksheet>)",
     false},
    {"PrefixedMainNamespace",
     R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns="urn:ander">)"
     R"(<x:sheetData><x:row r="1"><x:c r="A1"><x:v>1</x:v><v>2</v></x:c></x:row>)"
     R"(<row r="2"><c r="A2"><v>2</v></c></row></x:sheetData></x:worksheet>)",
     false},
    {"NamespaceRedeclaredInside",
     kRoot + R"(<sheetData><row r="1" xmlns="urn:ander"><c r="A1"><v>1</v></c></row>)" +
         R"(<row r="2"><c r="A2"><v>2</v></c></row></sheetData></worksheet>)",
     false},
    {"StrictNamespace",
     R"(<worksheet xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main"><sheetData>)"
     R"(<row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)",
     false},
    {"References",
     sheet(
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&amp;&lt;&gt;&quot;&apos;&#233;&#x1F600;</t></is></c>)"
         R"(<c r="B1" t="str"><f a="&amp;">1</f><v>a&#10;b&#13;</v></c></row>)"),
     false},
    {"LineEnds",
     sheet("<row r=\"1\">\r\n<c r=\"A1\" t=\"inlineStr\"><is><t>a\r\nb\rc\nd</t></is></c>"
           "\r\n</row>\r\n"),
     false},
    {"Utf8Text",
     sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Ren\xC3\xA9 \xE2\x82\xAC "
           "\xF0\x9F\x98\x80</t></is></c></row>"),
     false},
    {"SingleQuotesAndBlanks", sheet("<row  r = '1' ><c r='A1' t = \"s\" ><v >0</v ></c ></row >"),
     false},
    {"EmptyElementsAndRuns",
     sheet(
         R"(<row r="1"><c r="A1"/><c r="B1" t="inlineStr"><is><r><t>a</t></r><r><rPr/><t>b</t></r>)"
         R"(<rPh><t>x</t></rPh></is></c><c r="C1" t="str"><f/><v/></c></row><row r="2"/>)"),
     false},
    {"RowsAndCellsWithoutNumbers",
     sheet(R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c r="C2"><v>3</v></c></row>)"), false},
    {"GreaterThanInText",
     sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a > b ]] ] >]</t></is></c></row>)"), false},
    {"FastRowWithOtherCells",
     sheet(
         R"(<row r="1" spans="1:3"><c r="A1"><v>1</v></c><c r="B1"><f>A1</f><v>2</v></c>)"
         R"(<c r="C1" t="inlineStr"><is><t>x</t></is></c><c r="D1" s="1"><v>45536</v></c></row>)"),
     false},
    {"RowDeclaringANamespace",
     sheet(R"(<row r="1" xmlns:a="urn:a" a:r="5"><c r="A1"><v>1</v></c></row>)"), false},
    {"EmptyRootElement",
     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)", false},
    // Cells read whole, and cells that are not (read token by token).
    {"CellsOfLeaves",
     sheet(R"(<row r="1"><c r="A1"><f>B1</f><v>2</v></c><c r="B1" t="str"><f t="shared" si="0"/>)"
           R"(<v>x &amp; y</v></c><c r="C1"/><c r="D1" s="1"><v>45536</v></c>)"
           R"(<c r="E1"><v>1</v><v>2</v></c><c r="F1" t="str"><v>Ren)"
           "\xC3\xA9</v></c><c r=\"G1\" t=\"str\"><f>A1</f></c><c r=\"H1\"><v></v></c></row>"),
     false},
    {"CellsWithOtherLeaves",
     sheet(R"(<row r="1" xmlns:o="urn:o"><c r="A1"><o:v>9</o:v><v>1</v><o:w a="1"/></c>)"
           R"(<c r="B1" t="inlineStr"><is/></c><c r="C1"><extLst/></c></row>)"),
     false},
    {"CellsNotOfLeaves",
     sheet("<row r=\"1\"><c r=\"A1\"> <v>1</v> </c><c r=\"B1\"><f/><f/><f/><f/><f/><f/><f/><f/>"
           "<v>2</v></c><c r=\"C1\" t=\"str\"><v>a\r\nb</v></c><c r=\"D1\" t=\"str\"><v>]</v></c>"
           "<c r=\"E1\"><v xmlns:p=\"urn:p\">3</v></c></row>"),
     false},

    // Handed to Expat, which reads them or refuses them as before.
    {"DocumentType", "<!DOCTYPE worksheet>" + sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"),
     true},
    {"Comment", sheet(R"(<row r="1"><!-- x --><c r="A1"><v>1</v></c></row>)"), true},
    {"ProcessingInstruction", sheet(R"(<row r="1"><?x y?><c r="A1"><v>1</v></c></row>)"), true},
    {"Cdata",
     sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t><![CDATA[a]]></t></is></c></row>)"), true},
    {"UnknownEntity",
     sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&nbsp;</t></is></c></row>)"), true},
    {"UnboundPrefix", sheet(R"(<row r="1" x:y="1"><c r="A1"><v>1</v></c></row>)"), true},
    {"ByteOrderMark", "\xEF\xBB\xBF" + sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"), true},
    {"OtherEncoding",
     R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" + kRoot +
         "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Ren\xE9</t></is></c></row>"
         "</sheetData></worksheet>",
     true},
    {"ReferenceInPosition", sheet(R"(<row r="1"><c r="&#65;1"><v>1</v></c></row>)"), true},
    {"TabInPosition", sheet("<row r=\"1\"><c r=\"A1\t\"><v>1</v></c></row>"), true},
    // Found by the differential fuzz target: text that reads "row" from its second character.
    {"TextLikeARowStart",
     sheet(
         R"(Arow r="2" spans="1:8"><c r="A2"><v>1</v></c></row><row r="3"><c r="A3"><v>1</v></c></row>)"),
     true},
    {"DuplicateRowAttribute", sheet(R"(<row r="1" r="2"><c r="A1"><v>1</v></c></row>)"), true},
    {"DuplicateAttribute", sheet(R"(<row r="1"><c r="A1" s="1" s="1"><v>1</v></c></row>)"), true},
    {"DuplicateByNamespace",
     sheet(
         R"(<row r="1" xmlns:a="urn:x" xmlns:b="urn:x" a:y="1" b:y="2"><c r="A1"><v>1</v></c></row>)"),
     true},
    {"MismatchedEnd", sheet(R"(<row r="1"><c r="A1"><v>1</v></c></rows>)"), true},
    {"Unclosed", kRoot + R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row>)", true},
    {"TextAfterRoot", sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)") + "x", true},
    {"CdataEndInText",
     sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a]]>b</t></is></c></row>)"), true},
    {"ControlCharacter",
     sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\x01</t></is></c></row>"), true},
    {"C1Control",
     sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\xC2\x85</t></is></c></row>"), true},
    {"InvalidUtf8",
     sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\xC3(</t></is></c></row>"), true},
    {"RefusedValue",
     sheet(
         R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2" t="b"><v>2</v></c></row>)"),
     true},
    {"RowsBackwards", sheet(R"(<row r="3"><c r="A3"><v>1</v></c></row><row r="2"/>)"), true},
    {"NotAWorksheet",
     R"(<chartsheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)", true},
    {"CellInsideACell", sheet(R"(<row r="1"><c r="A1"><c r="B1"/></c></row>)"), true},
    {"RowInsideACell", sheet(R"(<row r="1"><c r="A1"><row/><v>1</v></c></row>)"), true},
    {"DeclaredXmlPrefix",
     kRoot + R"(<sheetData xmlns:xmlfoo="urn:x"><row r="1"><c r="A1"><v>1</v></c></row>)" +
         "</sheetData></worksheet>",
     true},
};

// GoogleTest takes the names from the cases, so each has to be unique in its table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Parts, SheetScannerReads, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetScanner, ReadsTheSameWhereverTheChunksEnd) {
  // Holds what is easily broken by a chunk that ends inside it: a long number, a reference, a
  // two-byte character, a carriage return and line feed that count as one line end, and "]]",
  // which is plain text unless ">" follows. The rows jump from 2 to 6 and cells are left out, so
  // positions must come from the references and not from counting.
  const std::string sheetXml =
      kDeclaration + "\r\n" +
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
      R"( xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">)"
      R"(<sheetData><row r="2" spans="1:8" x14ac:dyDescent="0.3"><c r="A2"><v>123456789</v></c>)"
      R"(<c r="B2" s="1"><v>45536</v></c><c r="E2" t="inlineStr"><is><t>R&amp;D)"
      "\r\n"
      R"(&#233;</t></is></c></row><row r="6"><c r="A6" t="s"><v>1</v></c>)"
      "<c r=\"D6\" t=\"inlineStr\"><is><t>Ren\xC3\xA9 "
      "]]</t></is></c></row></sheetData></worksheet>";
  const std::string bytes = bookWithSheetPart(sheetXml);
  // Read with the default chunk size of 64 KiB, far more than this sheet needs, as the reading
  // that all smaller sizes have to match.
  const auto [reference, unused] = readBothWays(bytes);
  // Makes sure the reference comes from the scanner itself; had it been handed over, the loop
  // would measure Expat against Expat.
  EXPECT_FALSE(reference.handedToExpat);
  for (std::size_t chunk = 1; chunk <= 64; ++chunk) {
    const auto [fast, expat] = readBothWays(bytes, chunk);
    EXPECT_EQ(fast.rows, reference.rows) << chunk << "-byte chunks";
    EXPECT_EQ(expat.rows, reference.rows) << chunk << "-byte chunks";
    EXPECT_FALSE(fast.handedToExpat) << chunk << "-byte chunks";
  }
}

// The attributes read (r, s and t) in every presence and order, and written
// otherwise than Expat reports them, against Expat wherever the chunks end.
TEST(SheetScanner, ReadsTheAttributesOfRowsAndCellsAsExpat) {
  // What counts is whether the odd value stands in an attribute that is read. In ReferenceInRow,
  // r="&#49;" means 1 but goes to Expat, while in AmongOthers x="&amp;" is not read and the
  // scanner carries on. In InOtherNamespaces o:r="Z9" is not the cell's r, so it neither moves the
  // cell from A1 nor causes a hand-over.
  const struct {
    const char* name;
    std::string sheetXml;
    bool handedToExpat;
  } cases[] = {
      {"NoneRead", sheet(R"(<row spans="1:2"><c><v>1</v></c><c><v>2</v></c></row><row><c/></row>)"),
       false},
      {"EachAlone",
       sheet(R"(<row r="2"><c r="A2"><v>1</v></c><c s="1"><v>45536</v></c><c t="s"><v>1</v></c>)"
             R"(<c t="str"><v>x</v></c></row>)"),
       false},
      {"EveryOrder",
       sheet(R"(<row r="1"><c r="A1" s="1" t="n"><v>45536</v></c><c t="n" s="1" r="B1">)"
             R"(<v>45537</v></c><c s="0" t="s" r="C1"><v>0</v></c><c t="b" r="D1"><v>1</v></c>)"
             R"(<c s="1" r="E1"><v>2</v></c></row>)"),
       false},
      {"AmongOthers",
       sheet(R"(<row customHeight="1" r="3" ht="20"><c cm="1" r="A3" vm="2" t="e" ph="1">)"
             R"(<v>#N/A</v></c><c r="B3" x="&amp;" t="inlineStr"><is><t>a</t></is></c></row>)"),
       false},
      {"EmptyValues", sheet(R"(<row r="1"><c r="A1" s=""><v>1</v></c><c r="B1" t=""/></row>)"),
       true},
      {"InOtherNamespaces",
       sheet(R"(<row r="1" xmlns:o="urn:o"><c r="A1" o:r="Z9" o:t="b" o:s="7"><v>1</v></c></row>)"),
       false},
      {"ReferenceInRow", sheet(R"(<row r="&#49;"><c r="A1"><v>1</v></c></row>)"), true},
      {"ReferenceInStyle", sheet(R"(<row r="1"><c r="A1" s="&#49;"><v>45536</v></c></row>)"), true},
      {"ReferenceInType", sheet(R"(<row r="1"><c r="A1" t="&#115;"><v>1</v></c></row>)"), true},
      {"TabInType", sheet("<row r=\"1\"><c r=\"A1\" t=\"s\t\"><v>1</v></c></row>"), true},
      {"LineEndInStyle", sheet("<row r=\"1\"><c r=\"A1\" s=\"\n1\"><v>1</v></c></row>"), true},
      {"BlanksInValues", sheet(R"(<row r=" 1"><c r="A1"><v>1</v></c></row>)"), true},
      {"UnknownType", sheet(R"(<row r="1"><c r="A1" t="x"><v>1</v></c></row>)"), true},
  };
  for (const auto& c : cases) {
    // The cases run in a plain loop instead of a parameterised suite, so a failure would not show
    // which one it was without this.
    SCOPED_TRACE(c.name);
    const std::string bytes = bookWithSheetPart(c.sheetXml);
    // Small sizes that cut tags and attribute values at different places, and one that is larger
    // than any of these sheets.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                              std::size_t{8}, std::size_t{13}, std::size_t{64 << 10}}) {
      const auto [fast, expat] = readBothWays(bytes, chunk);
      EXPECT_EQ(fast.rows, expat.rows) << chunk << "-byte chunks";
      // The decision to hand over must not depend on the chunks either: an attribute that arrives
      // in pieces has to be judged like one that arrives whole.
      EXPECT_EQ(fast.handedToExpat, c.handedToExpat) << chunk << "-byte chunks\n" << fast.rows;
    }
  }
}

// Shared strings with escapes to decode, also across runs, between others
// without, read by both parsers wherever the chunks end.
TEST(SheetScanner, ReadsSharedStringsWithTheirEscapesDecoded) {
  // The content of each si element and the text it must read as. The runs "a_x00" and "0D_b" are
  // joined before decoding, so the escape across them becomes a carriage return. In
  // "_x005F_x000D_" the first escape gives an underscore, and the result "_x000D_" is not decoded
  // a second time. Text in rPh is left out, so that string reads as "na".
  const struct {
    const char* si;
    const char* text;
  } strings[] = {
      {"<t>gewoon</t>", "gewoon"},
      {"<t>lijn_x000D_</t>", "lijn\r"},
      {"<r><t>a_x00</t></r><r><rPr/><t>0D_b</t></r>", "a\rb"},
      {"<t>onder_streep</t>", "onder_streep"},
      {"<t>_x005F_x000D_</t>", "_x000D_"},
      {"<t></t>", ""},
      {"<t>na</t><rPh><t>_x0041_</t></rPh>", "na"},
      {"<r><t>x</t></r><r><t>_x00e9__</t></r>", "x\xC3\xA9_"},
      {"<t>_</t>", "_"},
      {"<t>daarna</t>", "daarna"},
  };
  MiniWorkbook book;
  std::string cells;
  std::string expected = "1:";
  // String i goes into the table at index i and is shown by the cell in column i + 1 of row 1: the
  // first is A1 with value 0, the tenth J1 with value 9. A string that is dropped or merged with
  // its neighbour would shift all the texts after it.
  for (std::size_t i = 0; i < std::size(strings); ++i) {
    book.sharedStrings += std::string("<si>") + strings[i].si + "</si>";
    const std::string reference = cellReference(static_cast<std::uint32_t>(i + 1), 1);
    cells += "<c r=\"" + reference + "\" t=\"s\"><v>" + std::to_string(i) + "</v></c>";
    expected += " " + reference + "=Text(\"" + strings[i].text + "\")";
  }
  book.sheetData = "<row r=\"1\">" + cells + "</row>";
  const std::string bytes = testing::zipParts(book.parts());
  for (std::size_t chunk = 1; chunk <= 40; ++chunk) {
    const auto [fast, expat] = readBothWays(bytes, chunk);
    // Compared with text written out here and not only with Expat, because both ways could decode
    // an escape wrongly in the same manner.
    EXPECT_EQ(fast.rows, expected + "\nlast row 1\n") << chunk << "-byte chunks";
    EXPECT_EQ(expat.rows, fast.rows) << chunk << "-byte chunks";
  }
}

TEST(SheetScanner, HandsOverAfterRowsAlreadyTaken) {
  // The fast path hands out rows 1 and 2, then meets a comment: Expat reads
  // the part again from its start and goes on after row 2.
  const std::string sheetXml = sheet(
      R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2"><v>2</v></c></row>)"
      R"(<row r="3"><!-- x --><c r="A3"><v>3</v></c></row><row r="4"><c r="A4" t="b"><v>9</v></c></row>)");
  // Row 4 ends the reading with an error that only comes after the hand-over, which shows that
  // Expat really went on past row 3.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64 << 10}}) {
    const auto [fast, expat] = readBothWays(bookWithSheetPart(sheetXml), chunk);
    // Rows 1 and 2 must each appear once: starting again at the top of the part without skipping
    // would repeat them, and skipping one too many would lose row 3.
    EXPECT_EQ(fast.rows,
              "1: A1=WholeNumber(\"1\")\n2: A2=WholeNumber(\"2\")\n3: A3=WholeNumber(\"3\")\n"
              "error: xl/worksheets/sheet1.xml:1, cell A4: truth value \"9\" is neither 0 nor 1\n");
    EXPECT_EQ(fast.rows, expat.rows);
    EXPECT_TRUE(fast.handedToExpat);
  }
}

TEST(SheetScanner, ReadsTheSameWithRowsHandedBack) {
  // Rows of more cells and of fewer than the row before, texts too long to
  // be held in place, and a hand-over to Expat after row 3.
  const std::string longText = "een tekst die niet in de string zelf past";
  // The rows have 4, 1, 6, 1 and 2 cells, so a reused row has to shrink and grow in turn. A cell
  // or text left over from the row before would show up in the description, for instance behind B2
  // or in the empty A3.
  const std::string sheetXml = sheet(
      R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" t="inlineStr"><is><t>)" + longText +
      R"(</t></is></c><c r="C1"><v>7.5</v></c><c r="D1" t="b"><v>1</v></c></row>)"
      R"(<row r="2"><c r="B2" t="str"><f>A1</f><v>)" +
      longText +
      R"(</v></c></row>)"
      R"(<row r="3"><c r="A3"/><c r="B3"><v>1</v></c><c r="C3"><v>2</v></c><c r="D3"><v>3</v></c>)"
      R"(<c r="E3" t="e"><v>#N/A</v></c><c r="F3" s="1"><v>45536</v></c></row>)"
      R"(<row r="4"><!-- x --><c r="A4" t="inlineStr"><is><t>)" +
      longText +
      R"(</t></is></c></row>)"
      R"(<row r="5"><c r="A5" t="s"><v>0</v></c><c r="B5"><v>5</v></c></row>)");
  testing::TempDir dir;
  const std::filesystem::path path = dir / "werkmap.xlsx";
  testing::writeBytes(path, bookWithSheetPart(sheetXml));
  for (const bool fast : {true, false}) {
    for (std::size_t chunk = 1; chunk <= 40; ++chunk) {
      ReaderOptions options;
      options.chunkSize = chunk;
      options.fastScanner = fast;
      const Reading kept = readWith(path, options);
      const Reading handedBack = readWith(path, options, std::nullopt, true);
      EXPECT_EQ(handedBack.rows, kept.rows) << (fast ? "fast, " : "Expat, ") << chunk;
      // The comment in row 4 forces the hand-over when the scanner is on; with Expat alone there
      // is nothing to hand over.
      EXPECT_EQ(handedBack.handedToExpat, fast) << chunk;
      // Two readings that broke off at the same point would be equal as well, so this checks that
      // the last row was reached and read correctly.
      EXPECT_NE(kept.rows.find("5: A5=Text(\"nul\") B5=WholeNumber(\"5\")"), std::string::npos)
          << kept.rows;
    }
  }
}

// --- Empty rows passed over: rows like the one before, by their bytes ---

// A worksheet whose rows use the x14ac prefix, as a spreadsheet application writes them.
std::string tailSheet(const std::string& sheetData) {
  // The prefix is declared on the root because the rows made by formatted() use it; without the
  // declaration they would be refused for an unbound prefix.
  return kDeclaration +
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
         R"( xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">)"
         "<sheetData>" +
         sheetData + "</sheetData></worksheet>";
}

// Row `r` with cells A to F that carry only a format, and `extra` after them.
std::string formatted(std::uint32_t r, const std::string& extra = "") {
  // The number is written seven times, in the row and in each of its six cells. Neighbouring rows
  // therefore have the same bytes apart from those places, and all seven must agree for the row to
  // be valid.
  const std::string n = std::to_string(r);
  std::string row =
      "<row r=\"" + n + "\" spans=\"1:6\" s=\"1\" customFormat=\"1\" x14ac:dyDescent=\"0.25\">";
  for (const char column : std::string("ABCDEF")) {
    row += "<c r=\"";
    row += column;
    row += n + "\" s=\"1\"/>";
  }
  return row + extra + "</row>";
}

// Rows `from` to `to`, each made by `make` and preceded by `between`.
template <class Make>
std::string rows(std::uint32_t from, std::uint32_t to, Make make, const std::string& between = "") {
  // Both ends are included and `between` also stands before the first row: from 2 to 60 with a
  // line feed gives 59 rows, each after its own line feed.
  std::string out;
  for (std::uint32_t r = from; r <= to; ++r) out += between + make(r);
  return out;
}
std::string formattedRows(std::uint32_t from, std::uint32_t to, const std::string& between = "") {
  // The lambda is needed because a pointer to formatted() would lose the default for `extra` and
  // could not be called with the row number alone. leafRow has one parameter and is passed
  // directly.
  return rows(
      from, to, [](std::uint32_t r) { return formatted(r); }, between);
}

// A formatted row without cells.
std::string leafRow(std::uint32_t r) {
  // Such a row does not count towards the last row, unlike one with formatted cells: with
  // formatted rows to 50 and these from 51 to 80, the last row is 50.
  return "<row r=\"" + std::to_string(r) + "\" s=\"1\" customFormat=\"1\"/>";
}

// The one row with a value that comes before passing over begins. The tail cases start with it
// because their readings pass over empty rows after one row returned.
const std::string kFirst = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
const std::string kFirstRead = "1: A1=WholeNumber(\"1\")\n";

// Unlike ScanCase it states the expected rows, so that both ways are held to a fixed result and a
// row wrongly passed over by both is noticed.
struct TailCase {
  const char* name;
  std::string sheetXml;
  std::string rows;  // as both ways read them, passing over empty rows after row 1
  bool handedToExpat = false;
  bool columnsAToD = false;  // only A to D are read, else every cell
};

// GoogleTest finds this through the namespace of TailCase and uses it to show a parameter. Without
// it, it would print the raw bytes of the struct.
void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }

class SheetScannerPassesOver : public ::testing::TestWithParam<TailCase> {};

TEST_P(SheetScannerPassesOver, TheRowsExpatPassesOver) {
  const TailCase& c = GetParam();
  ReaderOptions options;
  // Rows 1 to the last and columns 1 to 4, which is A to D. A value in H200 lies outside this
  // area, so row 200 counts as empty and is passed over.
  if (c.columnsAToD) options.cellsRead = {CellArea{1, kMaxRow, 1, 4}};
  const auto [fast, expat] = readBothWays(bookWithSheetPart(c.sheetXml), 64 << 10, 1, options);
  EXPECT_EQ(fast.rows, c.rows);
  EXPECT_EQ(expat.rows, c.rows);
  EXPECT_EQ(fast.handedToExpat, c.handedToExpat);
}

// Rows 2 to 1100 pass 9, 99 and 999, where the number gains a digit and each row grows by seven
// bytes. The replace() calls change one spot in row 301 after 299 uniform rows, so passing over by
// likeness must still notice a wrong reference, a new type or an undeclared prefix. In the last
// case the rows of the second sheetData look the same as before, but the prefix was declared on
// the first one only and is no longer bound.
const TailCase kTailCases[] = {
    {"RowAfterRowAcrossDigits", tailSheet(kFirst + formattedRows(2, 1100)),
     kFirstRead + "last row 1100\n"},
    {"LinesBetweenRows", tailSheet(kFirst + formattedRows(2, 150, "\r\n  ") + "\r\n"),
     kFirstRead + "last row 150\n"},
    {"RowsNumberedWithGaps",
     tailSheet(kFirst + rows(1, 100, [](std::uint32_t r) { return formatted(r * 10); })),
     kFirstRead + "last row 1000\n"},
    {"PersonsFarBelow",
     tailSheet(kFirst + formattedRows(2, 300) +
               R"(<row r="301"><c r="B301" t="inlineStr"><is><t>x</t></is></c></row>)" +
               formattedRows(302, 500) + R"(<row r="501"><c r="D501"><f>A1</f></c></row>)" +
               formattedRows(502, 600)),
     kFirstRead + "301: B301=Text(\"x\")\n501: D501=formula without result\nlast row 600\n"},
    {"AValueOnlyWhereNothingIsRead",
     tailSheet(kFirst + formattedRows(2, 199) + formatted(200, R"(<c r="H200"><v>5</v></c>)") +
               formattedRows(201, 300)),
     kFirstRead + "last row 300\n", false, true},
    {"RowsWithoutCellsBelow", tailSheet(kFirst + formattedRows(2, 50) + rows(51, 80, leafRow)),
     kFirstRead + "last row 50\n"},
    {"ARowWithoutNumberBetweenRowsWithoutCells",
     tailSheet(kFirst + rows(2, 50, leafRow) + R"(<row><c s="1"/></row>)" + rows(52, 60, leafRow)),
     kFirstRead + "last row 51\n"},
    {"CellsWithoutReferences",
     tailSheet(kFirst + rows(2, 200,
                             [](std::uint32_t r) {
                               // Only the row element carries a number here, so one place changes
                               // from row to row instead of seven, and the cells get their columns
                               // by counting.
                               return "<row r=\"" + std::to_string(r) +
                                      "\"><c s=\"1\"/><c s=\"1\"/></row>";
                             })),
     kFirstRead + "last row 200\n"},
    {"DownToTheLastRowOfASheet", tailSheet(kFirst + formattedRows(1048500, 1048576)),
     kFirstRead + "last row 1048576\n"},
    {"BeyondTheLastRowOfASheet", tailSheet(kFirst + formattedRows(1048500, 1048577)),
     kFirstRead + "error: xl/worksheets/sheet1.xml:1: row number \"1048577\" is not a number "
                  "from 1 to 1048576\n",
     true},
    {"ARowNumberGoingBack", tailSheet(kFirst + formattedRows(2, 300) + formatted(299)),
     kFirstRead + "error: xl/worksheets/sheet1.xml:1: row 299 comes after row 300\n", true},
    {"ACellOfAnotherRow",
     tailSheet(kFirst + formattedRows(2, 300) +
               formatted(301).replace(formatted(301).find("C301"), 4, "C302") +
               formattedRows(302, 310)),
     kFirstRead + "error: xl/worksheets/sheet1.xml:1: cell \"C302\" stands in row 301\n", true},
    {"MalformedBelow",
     tailSheet(kFirst + formattedRows(2, 300) +
               formatted(301).replace(formatted(301).find("s=\"1\"/><c r=\"D"), 8, "s=\"1\"<c") +
               formattedRows(302, 310)),
     kFirstRead + "error: xl/worksheets/sheet1.xml:1: malformed XML: not well-formed (invalid "
                  "token)\n",
     true},
    {"AnUnknownTypeBelow",
     tailSheet(
         kFirst + formattedRows(2, 300) +
         formatted(301).replace(formatted(301).find("s=\"1\"/><c r=\"E"), 5, "s=\"1\" t=\"x\"") +
         formattedRows(302, 310)),
     kFirstRead + "error: xl/worksheets/sheet1.xml:1, cell D301: unknown cell type \"x\"\n", true},
    {"AnUnboundPrefixBelow",
     tailSheet(kFirst + formattedRows(2, 300) +
               formatted(301).replace(formatted(301).find("x14ac"), 5, "y") +
               formattedRows(302, 310)),
     kFirstRead + "error: xl/worksheets/sheet1.xml:1: malformed XML: unbound prefix\n", true},
    {"ANewSheetDataInOtherNamespaces",
     kDeclaration + kRoot +
         R"(<sheetData xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">)" +
         kFirst + formattedRows(2, 100) + "</sheetData><sheetData>" + formattedRows(101, 110) +
         "</sheetData></worksheet>",
     kFirstRead + "error: xl/worksheets/sheet1.xml:1: malformed XML: unbound prefix\n", true},
};

INSTANTIATE_TEST_SUITE_P(Tails, SheetScannerPassesOver, ::testing::ValuesIn(kTailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetScanner, PassesOverRowsTheSameWhereverTheChunksEnd) {
  // Passing over has to stop at row 61, start again at row 62 and stop once more at row 121, whose
  // first six cells look just like those of the rows before and which differs only by the formula
  // at its end.
  const std::string bytes = bookWithSheetPart(
      tailSheet(kFirst + formattedRows(2, 60, "\n") +
                R"(<row r="61"><c r="C61" t="inlineStr"><is><t>x</t></is></c></row>)" +
                formattedRows(62, 120) + formatted(121, R"(<c r="G121"><f>A1</f></c>)")));
  // Row 121 is returned whole, including its six cells without a value, although the rows of such
  // cells above it were passed over.
  const std::string expected = kFirstRead +
                               "61: C61=Text(\"x\")\n121: A121=Empty(\"\") B121=Empty(\"\") "
                               "C121=Empty(\"\") D121=Empty(\"\") E121=Empty(\"\") "
                               "F121=Empty(\"\") G121=formula without result\nlast row 121\n";
  // A formatted row takes well over 100 characters, more than the largest size tried here, so
  // comparing a row with the one before must work on pieces.
  for (std::size_t chunk = 1; chunk <= 64; ++chunk) {
    const auto [fast, expat] = readBothWays(bytes, chunk, 1);
    EXPECT_EQ(fast.rows, expected) << chunk << "-byte chunks";
    EXPECT_EQ(expat.rows, expected) << chunk << "-byte chunks";
    // Nothing in this sheet calls for Expat, so a row cut off by a chunk must make the scanner
    // wait for more and not give up.
    EXPECT_FALSE(fast.handedToExpat) << chunk << "-byte chunks";
  }
}

TEST(SheetScanner, ReadsWorkbooksOfSpreadsheetApplicationsWithoutHandingOver) {
  const std::filesystem::path source(TESSAVIR_SOURCE_DIR);
  // Files as they are stored, read with the options as ReaderOptions sets them by default, where
  // the other tests build their parts and choose the chunk size.
  for (const std::filesystem::path& file :
       {source / "tests" / "data" / "ingevuld.xlsx", source / "tests" / "data" / "datum1904.xlsx",
        source / "examples" / "voorbeeld.xlsx"}) {
    ReaderOptions options;
    const Reading fast = readWith(file, options);
    options.fastScanner = false;
    EXPECT_EQ(fast.rows, readWith(file, options).rows) << file;
    EXPECT_FALSE(fast.handedToExpat) << file;
  }
}

}  // namespace
}  // namespace tv
