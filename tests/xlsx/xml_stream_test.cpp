/*
 * Reads small workbooks through the whole reader and compares the rows, or the error, as text.
 * Only the chunk size differs between the runs of a test, so a difference in the text comes from
 * where chunks end. richBook supplies the input that must always read as kRichRows.
 */
#include "xlsx/xml_stream.h"

#include <gtest/gtest.h>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

using testing::describe;
using testing::MiniWorkbook;
using testing::readWorkbookBytes;

// Every part of this workbook has tags, attributes, entities, multi-byte
// characters and escapes that chunk edges can split.
MiniWorkbook richBook() {
  MiniWorkbook book;
  // Cells refer to these by position from 0. The phonetic text YAN must stay out of "Jan Peeters".
  // In the last string _x000D_ is a carriage return and _x005F_ an underscore, which leaves
  // _x0041_ as plain text.
  book.sharedStrings =
      R"(<si><t>Ren&#233; Dupr&#xE9;</t></si>)"
      R"(<si><r><rPr><b/></rPr><t xml:space="preserve">Jan </t></r><r><t>Peeters</t></r>)"
      R"(<rPh sb="0" eb="1"><t>YAN</t></rPh></si>)"
      "<si><t>\xE2\x82\xAC \xF0\x9F\x98\x80 &lt;&amp;&gt;</t></si>"
      R"(<si><t>a_x000D_b_x005F_x0041_</t></si>)";
  book.numFmts = R"(<numFmt numFmtId="164" formatCode="[$-813]d mmmm yyyy"/>)";
  book.cellXfs =
      R"(<xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164" applyNumberFormat="1"/>)";
  // 45536 is 2024-09-01, so C2 lies just under 45566 and must round up to 2024-10-01. Rows 3 to 5
  // are absent and give no line; A7 has a style but no value and gives Empty.
  book.sheetData =
      R"(<row r="2" spans="1:8"><c r="A2" t="s"><v>0</v></c><c r="B2" s="1"><v>45536</v></c>)"
      R"(<c r="C2" s="2"><v>45565.999999999898</v></c><c r="D2" t="s"><v>1</v></c>)"
      R"(<c r="E2" t="inlineStr"><is><r><t>in</t></r><r><t xml:space="preserve"> line</t></r></is></c>)"
      R"(<c r="F2"><v>00012345678901234567890</v></c><c r="G2" t="str"><f>"x"</f><v>&quot;x&quot;</v></c>)"
      R"(<c r="H2" t="s"><v>2</v></c></row>)"
      R"(<row r="6"><c r="A6"><v>85.07300332e+9</v></c><c r="B6" t="b"><v>0</v></c>)"
      R"(<c r="C6" t="e"><v>#N/A</v></c><c r="D6" t="s"><v>3</v></c></row>)"
      R"(<row r="7"><c r="A7" s="1"/></row>)";
  return book;
}

const char* const kRichRows =
    "2: A2=Text(\"Ren\xC3\xA9 Dupr\xC3\xA9\") B2=DateTime(\"2024-09-01\") "
    "C2=DateTime(\"2024-10-01\") D2=Text(\"Jan Peeters\") E2=Text(\"in line\") "
    "F2=WholeNumber(\"12345678901234567890\") G2=Text(\"\"x\"\") "
    "H2=Text(\"\xE2\x82\xAC \xF0\x9F\x98\x80 <&>\")\n"
    "6: A6=FractionalNumber(\"85073003320.0\") B6=TruthValue(\"FALSE\") C6=Text(\"#N/A\") "
    "D6=Text(\"a\rb_x0041_\")\n"
    "7: A7=Empty(\"\")\n"
    "last row 7\n";

TEST(XmlStream, ReadsTheSameWhateverTheChunkSize) {
  const std::string bytes = richBook().bytes();
  std::vector<std::size_t> sizes;
  for (std::size_t size = 1; size <= 48; ++size) sizes.push_back(size);
  for (std::size_t size : {61, 64, 127, 1000, 4096, 1 << 20}) sizes.push_back(size);
  for (std::size_t size : sizes) {
    ReaderOptions options;
    options.chunkSize = size;
    EXPECT_EQ(describe(readWorkbookBytes(bytes, options)), kRichRows) << "chunk size " << size;
  }
}

TEST(XmlStream, FindsTheSameFaultWhateverTheChunkSize) {
  const struct {
    const char* name;
    std::string sheetData;
    std::string error;
  } cases[] = {
      {"malformed",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>\n<row r=\"2\"><c r=\"A2\"><v>2</x></c></row>",
       "error: xl/worksheets/sheet1.xml:2: malformed XML: mismatched tag\n"},
      {"bad cell",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>\n\n<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v>"
       "</c></row>",
       "error: xl/worksheets/sheet1.xml:3, cell A2: shared-string index 0 is out of range (the "
       "table holds 0)\n"},
  };
  for (const auto& c : cases) {
    MiniWorkbook book;
    book.sheetData = c.sheetData;
    const std::string bytes = book.bytes();
    for (std::size_t size = 1; size <= 24; ++size) {
      ReaderOptions options;
      options.chunkSize = size;
      EXPECT_EQ(describe(readWorkbookBytes(bytes, options)), c.error)
          << c.name << ", chunk size " << size;
    }
  }
}

// A size of 0 must neither stall the reader nor pass for the end of a part.
TEST(XmlStream, ChunkSizeZeroStillReads) {
  ReaderOptions options;
  options.chunkSize = 0;
  EXPECT_EQ(describe(readWorkbookBytes(richBook().bytes(), options)), kRichRows);
}

}  // namespace
}  // namespace tv
