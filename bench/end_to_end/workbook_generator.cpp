/*
 * Generates a small-format workbook as XML text and zips it with libzip. workbookParts runs
 * sheetPart first, which writes cells through SheetWriter and registers each text in a
 * StringTable; only then can the table be turned into its own part, since its content and counts
 * come from the sheet. The cells refer to strings and styles by index, so the order of the table
 * and of the formats in stylesPart must match what the sheet uses. generateWorkbook adds the parts
 * to an archive with a fixed time. All values derive from the person's index, with no randomness,
 * so the parts are reproducible.
 */
#include "bench/end_to_end/workbook_generator.h"

#include <zip.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tv::bench {
namespace {

// Every part starts with this declaration, so all text written here must be UTF-8.
constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The \x escapes are UTF-8 bytes, which puts multi-byte characters among the names.
constexpr std::array<std::string_view, 24> kFirstNames = {
    "Jan",  "Marie", "Luc",         "An",         "Pieter", "Sofie",     "Tom",  "Els",
    "Koen", "Inge",  "Bart",        "Leen",       "Wouter", "Nathalie",  "Dirk", "Griet",
    "Hugo", "Lotte", "Ren\xC3\xA9", "Zo\xC3\xAB", "Kevin",  "Ann-Sofie", "Jef",  "Eline"};
constexpr std::array<std::string_view, 32> kLastNames = {
    "Peeters",   "Janssens", "Maes",       "Jacobs",  "Mertens",   "Willems",        "Claes",
    "Goossens",  "Wouters",  "De Smet",    "Dubois",  "Lambert",   "Dupont",         "Martens",
    "Vermeulen", "Hermans",  "Pauwels",    "Aerts",   "Van Damme", "Smets",          "Michiels",
    "Claeys",    "Desmet",   "De Vos",     "Stevens", "Leclercq",  "Van den Broeck", "Dupr\xC3\xA9",
    "Renard",    "Segers",   "Verstraete", "Bogaert"};

// The shared-strings table as it grows: a text's index on first use.
class StringTable {
 public:
  std::size_t index(std::string_view text) {
    // The size is read before the insertion, so a new text gets the number of distinct texts
    // before it: 0, then 1, and so on. A known text keeps its index and the new value is ignored.
    const auto [it, added] = indexes_.try_emplace(std::string(text), indexes_.size());
    if (added) {
      xml_ += "<si><t>";
      // The text goes in unescaped, so callers must not pass characters that XML reserves, such as
      // & or <.
      xml_ += text;
      xml_ += "</t></si>";
    }
    // Counted for repeated texts as well: `count` is the number of references from cells,
    // `uniqueCount` the number of entries.
    ++uses_;
    return it->second;
  }
  // Gives the table as it stands now, so call it after the last index(); a text added later would
  // leave cells pointing past its end.
  std::string part() const {
    std::string out(kXmlDeclaration);
    out += "<sst xmlns=\"";
    out += kMainNs;
    out += "\" count=\"" + std::to_string(uses_) + "\" uniqueCount=\"" +
           std::to_string(indexes_.size()) + "\">";
    out += xml_;
    out += "</sst>";
    return out;
  }

 private:
  std::unordered_map<std::string, std::size_t> indexes_;
  // Entries in order of first use. The map's own iteration order is unspecified and could not
  // reproduce the indexes.
  std::string xml_;
  std::size_t uses_ = 0;
};

// A valid-looking Belgian national number for person `i`: birth date,
// sequence and the check digits over the first nine.
std::string nationalNumber(std::uint32_t i) {
  // Years run from 60 to 99. Births from 2000 on would need a 2 in front of the nine digits before
  // the check is computed.
  const unsigned year = 60 + (i * 7) % 40;
  const unsigned month = 1 + (i / 3) % 12;
  // At most 28, so the day exists in every month.
  const unsigned day = 1 + (i * 13) % 28;
  // 1 to 997, which always fits the three digits. Taken together, the four fields first repeat
  // after 2,512,440 persons, more than a sheet has rows.
  const unsigned sequence = 1 + (i / 7) % 997;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%02u%02u%02u%03u", year, month, day, sequence);
  const unsigned long long nine = std::strtoull(digits, nullptr, 10);
  // For person 0 the digits are 600101001; modulo 97 that leaves 25, so the check is 72 and the
  // number 60010100172. The result lies between 1 and 97, never 0.
  const unsigned check = 97 - static_cast<unsigned>(nine % 97);
  char checkDigits[8];
  // Padded to two digits, so the number has eleven digits even when the check is below 10.
  std::snprintf(checkDigits, sizeof checkDigits, "%02u", check);
  return std::string(digits) + checkDigits;
}

// Appends rows to a string it does not own, which must outlive it. Call startRow, then the cells
// from left to right, then endRow; nothing checks this order.
class SheetWriter {
 public:
  explicit SheetWriter(std::string& out) : out_(out) {}

  void startRow(std::uint32_t row, std::string_view spans) {
    // Kept for the cells that follow, whose references join column and row, as in A6.
    row_ = std::to_string(row);
    out_ += "<row r=\"" + row_ + "\" spans=\"";
    out_ += spans;
    out_ += "\" x14ac:dyDescent=\"0.3\">";
  }
  // Writes the index from StringTable, not the text itself; type "s" tells a reader to look it up.
  void text(char column, std::size_t index, int style = 0) {
    cell(column, style, "s", std::to_string(index));
  }
  // Takes the digits as text, so they reach the file exactly as given, without number formatting.
  void number(char column, std::string_view value, int style = 0) {
    cell(column, style, "", value);
  }
  void endRow() { out_ += "</row>"; }

 private:
  void cell(char column, int style, std::string_view type, std::string_view value) {
    out_ += "<c r=\"";
    out_ += column;
    out_ += row_;
    out_ += '"';
    // Style 0 is the default when the attribute is absent, so it is left out.
    if (style != 0) out_ += " s=\"" + std::to_string(style) + "\"";
    if (!type.empty()) {
      out_ += " t=\"";
      out_ += type;
      out_ += '"';
    }
    out_ += "><v>";
    out_ += value;
    out_ += "</v></c>";
  }

  std::string& out_;
  std::string row_;
};

std::string sheetPart(std::uint32_t persons, StringTable& strings) {
  std::string out(kXmlDeclaration);
  out.reserve(200 + std::size_t{persons} * 170);
  out += "<worksheet xmlns=\"";
  out += kMainNs;
  out +=
      "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
      " mc:Ignorable=\"x14ac xr xr2 xr3\""
      " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\""
      " xmlns:xr=\"http://schemas.microsoft.com/office/spreadsheetml/2014/revision\""
      " xmlns:xr2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/revision2\""
      " xmlns:xr3=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision3\""
      " xr:uid=\"{5B2C6F0A-34D1-4E8B-9A51-0C1E2D3F4A5B}\">";
  // Column H is the widest used, by rows 1 and 2, and the persons end at row 5 + persons; with
  // none, the range is A1:H5. The long-tail case in hostile_workbooks.cpp searches for this text.
  out += "<dimension ref=\"A1:H" + std::to_string(5 + persons) + "\"/>";
  out +=
      "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
      "<selection activeCell=\"A6\" sqref=\"A6\"/></sheetView></sheetViews>"
      "<sheetFormatPr defaultRowHeight=\"14.4\" x14ac:dyDescent=\"0.3\"/>"
      "<cols><col min=\"1\" max=\"1\" width=\"14.77734375\" customWidth=\"1\"/>"
      "<col min=\"2\" max=\"3\" width=\"12.5546875\" bestFit=\"1\" customWidth=\"1\"/></cols>"
      "<sheetData>";

  // Writes into the same `out` as the direct appends around it, so the order of statements is the
  // order in the file.
  SheetWriter sheet(out);
  const std::array<std::string_view, 8> headings = {
      "Stamnummer", "Van",        "Tot",  "Instellingsnummer",
      "Referentie", "Volgnummer", "Type", "Verzender"};
  sheet.startRow(1, "1:8");
  for (std::size_t i = 0; i < headings.size(); ++i) {
    sheet.text(static_cast<char>('A' + i), strings.index(headings[i]), 2);
  }
  sheet.endRow();

  sheet.startRow(2, "1:8");
  sheet.number('A', "175110801");
  // Dates are stored as day serials; only style 1, the date format in stylesPart, makes them show
  // as dates.
  sheet.number('B', "45536", 1);  // 2024-09-01
  sheet.number('C', "45565", 1);  // 2024-09-30
  sheet.number('D', "12");
  sheet.text('E', strings.index("REF 2024/09"));
  sheet.number('F', "1");
  sheet.text('G', strings.index("T"));
  sheet.text('H', strings.index("000123"));
  sheet.endRow();

  const std::array<std::string_view, 4> personHeadings = {"INSZ", "Voornaam", "Naam", "Statuut"};
  // Rows 3 and 4 are simply absent, which the format allows for empty rows.
  sheet.startRow(5, "1:4");
  for (std::size_t i = 0; i < personHeadings.size(); ++i) {
    sheet.text(static_cast<char>('A' + i), strings.index(personHeadings[i]), 2);
  }
  sheet.endRow();

  for (std::uint32_t i = 0; i < persons; ++i) {
    sheet.startRow(6 + i, "1:4");
    // Stored as a string, unlike the plain numbers in row 2. Each person thus adds an entry to the
    // table, while names and status soon repeat.
    sheet.text('A', strings.index(nationalNumber(i)));
    // The steps 5 and 11 share no factor with the list lengths 24 and 32, so each list is used in
    // full before it repeats; a pair of names recurs after 96 persons.
    sheet.text('B', strings.index(kFirstNames[(i * 5) % kFirstNames.size()]));
    sheet.text('C', strings.index(kLastNames[(i * 11) % kLastNames.size()]));
    sheet.text('D', strings.index(i % 3 == 0 ? "Bediende" : "Arbeider"));
    sheet.endRow();
  }

  out +=
      "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
      "header=\"0.3\" footer=\"0.3\"/></worksheet>";
  return out;
}

// A cell's style is a position in cellXfs: 0 is plain, 1 the built-in date format 14, 2 the bold
// font for headings. The long-tail rows also use 2, so append new formats at the end and raise the
// count.
std::string stylesPart() {
  std::string out(kXmlDeclaration);
  out += "<styleSheet xmlns=\"";
  out += kMainNs;
  out +=
      "\"><fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
      "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "</cellStyleXfs><cellXfs count=\"3\">"
      "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
      "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
      "applyNumberFormat=\"1\"/>"
      "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
      "</cellXfs></styleSheet>";
  return out;
}

}  // namespace

WorkbookParts workbookParts(std::uint32_t persons) {
  StringTable strings;
  // Must run before strings.part() below, because it fills the table.
  std::string sheet = sheetPart(persons, strings);
  const std::string relsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
  const std::string docRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  WorkbookParts parts;
  parts.emplace_back(
      "[Content_Types].xml",
      std::string(kXmlDeclaration) +
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
          "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>");
  parts.emplace_back("_rels/.rels", std::string(kXmlDeclaration) + "<Relationships xmlns=\"" +
                                        relsNs + "\"><Relationship Id=\"rId1\" Type=\"" + docRel +
                                        "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                        "</Relationships>");
  parts.emplace_back(
      "xl/workbook.xml",
      std::string(kXmlDeclaration) + "<workbook xmlns=\"" + std::string(kMainNs) + "\" xmlns:r=\"" +
          docRel +
          "\"><workbookPr defaultThemeVersion=\"166925\"/><sheets><sheet name=\"Dimona\" "
          "sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr calcId=\"191029\"/></workbook>");
  // These ids are local to the workbook part: rId1 here is the sheet that xl/workbook.xml names by
  // r:id, unrelated to the rId1 in _rels/.rels.
  parts.emplace_back(
      "xl/_rels/workbook.xml.rels",
      std::string(kXmlDeclaration) + "<Relationships xmlns=\"" + relsNs +
          "\"><Relationship Id=\"rId3\" Type=\"" + docRel +
          "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId4\" Type=\"" + docRel +
          "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship "
          "Id=\"rId1\" Type=\"" +
          docRel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
  // generateHostileWorkbook finds this part and the shared strings by their exact names.
  parts.emplace_back("xl/worksheets/sheet1.xml", std::move(sheet));
  parts.emplace_back("xl/styles.xml", stylesPart());
  parts.emplace_back("xl/sharedStrings.xml", strings.part());
  return parts;
}

namespace {

// Drops an archive without writing it, so each early return in generateWorkbook abandons the
// changes.
struct ZipDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

std::string generateWorkbook(std::uint32_t persons, const std::filesystem::path& path) {
  // Declared before `archive` so that it is destroyed after it: libzip reads these buffers only in
  // zip_close.
  const WorkbookParts parts = workbookParts(persons);
  int code = ZIP_ER_OK;
  std::unique_ptr<zip_t, ZipDiscard> archive(
      zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) return "cannot create " + path.string();
  constexpr time_t kFixedTime = 1725148800;  // 2024-09-01: the same bytes on every run
  for (const auto& [name, text] : parts) {
    // The final 0 tells libzip not to free the buffer, which still belongs to `parts`.
    zip_source_t* source = zip_source_buffer(archive.get(), text.data(), text.size(), 0);
    if (source == nullptr) return "cannot add " + name;
    const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it must be freed
      // here.
      zip_source_free(source);
      return "cannot add " + name + ": " + zip_strerror(archive.get());
    }
    if (zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), kFixedTime, 0) < 0) {
      return "cannot date " + name;
    }
  }
  // Compression and writing happen here, so most I/O errors surface now. On failure the archive
  // stays allocated, which lets zip_strerror read it before ZipDiscard runs.
  if (zip_close(archive.get()) < 0)
    return "cannot write " + path.string() + ": " + zip_strerror(archive.get());
  archive.release();  // zip_close freed it
  return {};
}

}  // namespace tv::bench
