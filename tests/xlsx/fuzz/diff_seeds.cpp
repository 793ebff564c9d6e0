// tessavir_diff_seeds OUTDIR WORKBOOK...
//
// Seeds for the differential fuzz target (sheet_diff_fuzz.cpp): from each
// workbook its first worksheet part, followed by the strings mark and the
// inside of its shared-strings part; then a few generated template-shaped
// sheets in the forms spreadsheet applications write, and long tails of
// formatted rows below a list.

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Must stay byte for byte the same as the constant in sheet_diff_fuzz.cpp, which splits its input
// at the first occurrence; otherwise the strings would be read as part of the worksheet.
constexpr const char* kStringsMark = "\n<!--strings-->\n";

// Returns the whole uncompressed part, or an empty string when it is absent, cannot be opened or
// yields fewer bytes than its stated size. The caller sees no difference between these and an
// empty part.
std::string readPart(zip_t* archive, const char* name) {
  zip_stat_t stat;
  if (zip_stat(archive, name, ZIP_FL_NOCASE, &stat) != 0) return {};
  zip_file_t* file = zip_fopen(archive, name, ZIP_FL_NOCASE);
  if (file == nullptr) return {};
  std::string bytes(stat.size, '\0');
  const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  return got == static_cast<zip_int64_t>(bytes.size()) ? bytes : std::string();
}

// The inside of the <sst> element.
std::string insideOfTable(const std::string& part) {
  // The tags are dropped because the fuzz target wraps the strings in its own sst element. In <sst
  // a><si/></sst> the opening tag ends at 6 and the closing one starts at 12, so 5 bytes from 7
  // are kept. A self-closed table has no closing tag and gives an empty string.
  const std::size_t open = part.find("<sst");
  const std::size_t start = open == std::string::npos ? open : part.find('>', open);
  const std::size_t end = part.rfind("</sst>");
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  return part.substr(start + 1, end - start - 1);
}

void write(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a header row 2, one row per person from row 6, and a closing row after a gap of one. With
// 6 persons these are rows 6 to 11 and then row 13. The dimension is fixed at H20, so more than 13
// persons would run past it.
std::string generated(bool applicationNamespaces, bool inlineStrings, int persons) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  out += "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  if (applicationNamespaces) {
    out +=
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
        " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
        " mc:Ignorable=\"x14ac\""
        " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\"";
  }
  out += "><dimension ref=\"A1:H20\"/><sheetData>";
  const std::string rowExtra =
      applicationNamespaces ? " spans=\"1:8\" x14ac:dyDescent=\"0.3\"" : "";
  // One cell for each common type. Styles 1 and 2 are the date formats in the fuzz target's style
  // table, so as 1900 serials B2 is 1 September 2024 and C2 is noon on 30 September.
  out += "<row r=\"2\"" + rowExtra +
         "><c r=\"A2\"><v>123456789</v></c><c r=\"B2\" s=\"1\"><v>45536</v></c>"
         "<c r=\"C2\" s=\"2\"><v>45565.5</v></c><c r=\"D2\" t=\"s\"><v>0</v></c>"
         "<c r=\"E2\" t=\"str\"><f>A1</f><v>REF</v></c><c r=\"F2\"><v>7</v></c>"
         "<c r=\"G2\" t=\"b\"><v>1</v></c><c r=\"H2\" t=\"e\"><v>#N/A</v></c></row>";
  for (int i = 0; i < persons; ++i) {
    const std::string r = std::to_string(6 + i);
    out += "<row r=\"" + r + "\"" + rowExtra + ">";
    if (inlineStrings) {
      // The digits are joined as text, not added: the first person gets 85073003328.
      out += "<c r=\"A" + r + "\" t=\"inlineStr\"><is><t>8507300" + std::to_string(3328 + i) +
             "</t></is></c><c r=\"D" + r + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
             (i % 2 ? "Arbeider" : "Bediende &amp; co") + "</t></is></c>";
    } else {
      // Indexes 0 to 2 fit the three strings the fuzz target supplies when a seed has no strings
      // mark. The empty style and the unknown type x are there so that both readers must treat odd
      // attributes alike.
      out += "<c r=\"A" + r + "\" t=\"s\"><v>" + std::to_string(i % 3) + "</v></c><c r=\"B" + r +
             "\" s=\"\"><v>" + std::to_string(i) + ".5</v></c><c r=\"D" + r +
             "\" t=\"s\"><v>2</v></c>" + "<c r=\"F" + r + "\" t=\"x\"/>";
    }
    out += "</row>";
  }
  // Skipping a row number leaves an empty row before this one, whose date cell holds a time
  // without a date.
  out += "<row r=\"" + std::to_string(7 + persons) + "\"><c r=\"F" + std::to_string(7 + persons) +
         "\" t=\"d\"><v>10:10:10</v></c></row>";
  out += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\"/></worksheet>";
  return out;
}

// Three persons over rows of cells that carry only a format, as a spreadsheet
// application saves them: row numbers gaining a digit, rows with and
// without cells, with cells without references, one with a value out of
// the columns read, one with a person; `between` goes before each row.
std::string formattedTail(const std::string& between) {
  std::string out =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
      " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
      " mc:Ignorable=\"x14ac\""
      " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
      "<sheetData>";
  out += between + "<row r=\"2\"><c r=\"A2\"><v>123456789</v></c></row>";
  for (int r = 6; r <= 8; ++r) {
    const std::string n = std::to_string(r);
    out += between + "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>0</v></c><c r=\"D" + n +
           "\" t=\"s\"><v>2</v></c></row>";
  }
  // Returns the row instead of appending it, with any extra cells placed after column F.
  const auto formatted = [&](int r, const std::string& extra) {
    const std::string n = std::to_string(r);
    std::string row = between + "<row r=\"" + n +
                      "\" spans=\"1:6\" s=\"1\" customFormat=\"1\" x14ac:dyDescent=\"0.25\">";
    for (const char column : std::string("ABCDEF")) {
      row += "<c r=\"";
      row += column;
      row += n + "\" s=\"1\"/>";
    }
    return row + extra + "</row>";
  };
  for (int r = 9; r <= 14; ++r) out += formatted(r, "");
  // The jump from 14 leaves a gap in the numbering, and 99 to 100 changes the length of every
  // reference in the row.
  for (int r = 96; r <= 103; ++r) out += formatted(r, "");
  // Column H lies outside A to D, the columns the fuzz target reads from row 6 on when the input
  // has an even size.
  out += formatted(104, "<c r=\"H104\"><v>5</v></c>");
  for (int r = 105; r <= 108; ++r) out += formatted(r, "");
  for (int r = 109; r <= 112; ++r) {
    out += between + "<row r=\"" + std::to_string(r) + "\" s=\"1\" customFormat=\"1\"/>";
  }
  out += formatted(998, "") + formatted(999, "") + formatted(1000, "") + formatted(1001, "");
  // Without references, the cells' columns follow from their order alone.
  out += between + "<row r=\"1002\" s=\"1\"><c s=\"1\"/><c s=\"1\"/><c s=\"1\"/></row>";
  // A real value deep in the tail: passing over empty rows has to stop here and can resume with
  // the next row.
  out += between + "<row r=\"1003\"><c r=\"B1003\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
  for (int r = 1004; r <= 1007; ++r) out += formatted(r, "");
  out += between + "</sheetData></worksheet>";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Only the output directory is required; without workbooks the generated seeds are still
  // written.
  if (argc < 2) {
    std::fprintf(stderr, "usage: tessavir_diff_seeds OUTDIR WORKBOOK...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  // A workbook that cannot be opened ends the run with 1: seeds already written stay, and the
  // generated ones below are not reached.
  for (int i = 2; i < argc; ++i) {
    int code = 0;
    zip_t* archive = zip_open(argv[i], ZIP_RDONLY, &code);
    if (archive == nullptr) {
      std::fprintf(stderr, "cannot open %s\n", argv[i]);
      return 1;
    }
    std::string seed = readPart(archive, "xl/worksheets/sheet1.xml");
    const std::string strings = readPart(archive, "xl/sharedStrings.xml");
    // Closes the archive without writing anything back; both parts are already copied into
    // strings.
    zip_discard(archive);
    // Without a shared-strings part the mark is left out too, and the fuzz target then uses its
    // own three strings.
    if (!strings.empty()) seed += kStringsMark + insideOfTable(strings);
    write(out / (std::filesystem::path(argv[i]).stem().string() + ".sheet.xml"), seed);
  }
  write(out / "generated-plain.sheet.xml", generated(false, false, 6));
  write(out / "generated-application.sheet.xml", generated(true, false, 12));
  write(out / "generated-inline.sheet.xml", generated(true, true, 5));
  // The two tails hold the same rows and differ only in the line break and indent before each row
  // and before the closing tag.
  write(out / "generated-tail.sheet.xml", formattedTail(""));
  write(out / "generated-tail-lines.sheet.xml", formattedTail("\r\n  "));
  // Every reference and line end in cells that are read.
  write(out / "generated-references.sheet.xml",
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>&lt;&gt;&amp;&quot;&apos;"
        "</t></is></c><c r=\"B2\" t=\"str\"><v>&#233;&#x20AC;&#10;&#13;_x000D_</v></c></row>"
        "<row r=\"6\"><c r=\"A6\" t=\"inlineStr\"><is><r><t>a\r\nb\rc</t></r><r><t>]]&gt; ]</t>"
        "</r></is></c><c r=\"D6\" t=\"e\"><v>#N/A</v></c></row></sheetData></worksheet>");
  // Cells that are read whole (leaves only) and cells that are not.
  write(out / "generated-cells.sheet.xml",
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:o=\"urn:o\"><sheetData><row r=\"2\"><c r=\"A2\"><f>B2</f><v>2</v></c>"
        "<c r=\"B2\" t=\"str\"><f t=\"shared\" si=\"0\"/><v>x</v></c><c r=\"C2\" s=\"1\"/>"
        "<c r=\"D2\"><v>1</v><v>2</v></c><c r=\"E2\"><o:v>9</o:v><v>3</v></c>"
        "<c r=\"F2\" t=\"inlineStr\"><is/></c><c r=\"G2\" t=\"s\"><v>0</v><extLst/></c>"
        "<c r=\"H2\"> <v>4</v> </c><c r=\"I2\" t=\"str\"><f>\"\"</f><v></v></c></row><row "
        "r=\"6\"><c r=\"A6\" t=\"s\"><v>1</v></c>"
        "<c r=\"B6\"><f/><f/><f/><f/><f/><f/><f/><f/><v>5</v></c><c r=\"D6\" t=\"s\">"
        "<v>2</v></c></row></sheetData></worksheet>");
  return 0;
}
