/*
 * Builds zip containers in memory, and the XML parts of small workbooks to put in them.
 * MiniWorkbook::parts() writes the parts as a list, zipParts() or zipStoredParts() turns such a
 * list into bytes through zip(), and row() makes text for a sheet's data. The parts refer to each
 * other by name and id, so a part, its content type and its relationship must be added or left out
 * together. Failures here end the test program through die() instead of returning to the caller.
 */
#include "tests/support/zip_parts.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace tv::testing {
namespace {

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "test support: %s\n", what.c_str());
  std::abort();
}

// Packs the parts in list order through libzip, with a growing memory buffer in place of a file.
// With `stored` the entries are set to no compression; otherwise libzip's default holds.
std::string zip(const Parts& parts, bool stored) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) die("zip_source_buffer_create");
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) die("zip_open_from_source");
  // zip_close gives up the archive's reference to the buffer; this extra one keeps the buffer
  // alive until the zip_source_free at the end.
  zip_source_keep(buffer);  // read the bytes back after zip_close

  for (const auto& [name, text] : parts) {
    // libzip copies nothing here: the data must live until zip_close.
    zip_source_t* part = zip_source_buffer(archive, text.data(), text.size(), 0);
    if (part == nullptr) die("zip_source_buffer " + name);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive takes over a part only when zip_file_add succeeds, so on failure it is still
      // ours to free.
      zip_source_free(part);
      die("zip_file_add " + name);
    }
    if (stored &&
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) < 0) {
      die("zip_set_file_compression " + name);
    }
  }
  // Only here does libzip read the parts and write the container, so the size and the bytes can be
  // asked for only afterwards.
  if (zip_close(archive) < 0) die("zip_close");

  std::string bytes;
  zip_stat_t st;
  if (zip_source_stat(buffer, &st) < 0 || zip_source_open(buffer) < 0) die("zip_source_open");
  bytes.resize(st.size);
  // A read of fewer bytes than the size counts as a failure, as does the -1 of an error.
  if (zip_source_read(buffer, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
    die("zip_source_read");
  }
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

}  // namespace

std::string zipParts(const Parts& parts) { return zip(parts, false); }
std::string zipStoredParts(const Parts& parts) { return zip(parts, true); }

namespace {

// Goes character by character, so an ampersand it writes itself is not escaped a second time.
// Double quotes are covered because sheet names go into attributes; apostrophes pass unchanged.
std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

Parts MiniWorkbook::parts() const {
  // Each flag decides three things: the content type, the relationship and the part itself. One
  // condition for all three keeps the package free of references to a part that is not there.
  const bool hasStrings = !sharedStrings.empty();
  const bool hasStyles = !cellXfs.empty() || !numFmts.empty();

  std::string types =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
      R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
  if (hasStrings) {
    types +=
        R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
  }
  if (hasStyles) {
    types +=
        R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)";
  }
  for (std::size_t i = 0; i < moreSheets.size(); ++i) {
    types +=
        R"(<Override PartName="/xl/worksheets/more)" + std::to_string(i) +
        R"(.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
  }
  types += "</Types>";

  const std::string rootRels =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
      R"(</Relationships>)";

  std::string workbook =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
  if (date1904) workbook += R"(<workbookPr date1904="1"/>)";
  workbook += R"(<sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/>)";
  // Sheet ids must be unique and 1 is taken by Blad1, hence i + 2: moreSheets[0] gets sheetId 2
  // and rIdMore0, moreSheets[1] gets 3 and rIdMore1.
  for (std::size_t i = 0; i < moreSheets.size(); ++i) {
    workbook += "<sheet name=\"" + escapeXml(moreSheets[i]) + "\" sheetId=\"" +
                std::to_string(i + 2) + "\" r:id=\"rIdMore" + std::to_string(i) + "\"/>";
  }
  workbook += "</sheets></workbook>";

  std::string workbookRels =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
  if (hasStrings) {
    workbookRels +=
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
  }
  if (hasStyles) {
    workbookRels +=
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
  }
  // The ids must match the r:id values written in the workbook above; the rIdMore prefix keeps
  // them apart from rId1 to rId3.
  for (std::size_t i = 0; i < moreSheets.size(); ++i) {
    workbookRels +=
        R"(<Relationship Id="rIdMore)" + std::to_string(i) +
        R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/more)" +
        std::to_string(i) + R"(.xml"/>)";
  }
  workbookRels += "</Relationships>";

  // The data goes in unescaped, since it is XML already, such as the output of row().
  const auto worksheet = [](const std::string& data) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           data + "</sheetData></worksheet>";
  };
  const std::string sheet = worksheet(sheetData);

  Parts result = {{"[Content_Types].xml", types},
                  {"_rels/.rels", rootRels},
                  {"xl/workbook.xml", workbook},
                  {"xl/_rels/workbook.xml.rels", workbookRels},
                  {"xl/worksheets/sheet1.xml", sheet}};
  for (std::size_t i = 0; i < moreSheets.size(); ++i) {
    result.emplace_back("xl/worksheets/more" + std::to_string(i) + ".xml",
                        worksheet(moreSheetData));
  }
  if (hasStrings) {
    result.emplace_back(
        "xl/sharedStrings.xml",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
            sharedStrings + "</sst>");
  }
  if (hasStyles) {
    std::string styles =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    if (!numFmts.empty()) styles += "<numFmts>" + numFmts + "</numFmts>";
    styles += "<cellXfs>" + cellXfs + "</cellXfs></styleSheet>";
    result.emplace_back("xl/styles.xml", styles);
  }
  return result;
}

// Writes one row element, taking a cell's kind from the first two characters of its content and
// its text from the rest. For row 2, column "B" with "n:45536" gives a cell with reference B2 and
// value 45536. Cells are written in the order given, and column letters are not checked.
std::string row(int number, const std::vector<std::pair<std::string, std::string>>& cells) {
  std::ostringstream out;
  out << "<row r=\"" << number << "\">";
  for (const auto& [column, content] : cells) {
    const std::string ref = column + std::to_string(number);
    const std::string kind = content.substr(0, 2);
    // Content of two characters is a prefix with nothing after it: "s:" gives an empty string
    // cell. Shorter content matches no kind and ends in die().
    const std::string text = escapeXml(content.size() > 2 ? content.substr(2) : std::string());
    // Inline strings keep the text in the cell, so no shared strings part is needed. xml:space
    // keeps blanks at the ends.
    if (kind == "s:") {
      out << "<c r=\"" << ref << "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" << text
          << "</t></is></c>";
    } else if (kind == "n:") {
      out << "<c r=\"" << ref << "\"><v>" << text << "</v></c>";
    } else if (kind == "d:") {
      // Styles count from 0, so 1 is the second xf in cellXfs, which the workbook must supply.
      out << "<c r=\"" << ref << "\" s=\"1\"><v>" << text << "</v></c>";
    } else if (kind == "b:") {
      out << "<c r=\"" << ref << "\" t=\"b\"><v>" << text << "</v></c>";
    } else if (kind == "f:") {
      out << "<c r=\"" << ref << "\"><f>" << text << "</f></c>";
    } else {
      die("row(): unknown cell kind in \"" + content + "\"");
    }
  }
  out << "</row>";
  return out.str();
}

}  // namespace tv::testing
