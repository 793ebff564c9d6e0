#pragma once

// Workbooks made in the test from XML text, so each case is a few lines.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_bytes.h"

namespace tv::testing {

// Part name -> bytes, zipped in the given order.
using Parts = std::vector<std::pair<std::string, std::string>>;

// The zip container's bytes holding `parts` (deflated).
std::string zipParts(const Parts& parts);
// The same with the parts stored as they are, not compressed.
std::string zipStoredParts(const Parts& parts);

// The parts of a minimal valid workbook whose only worksheet is
// xl/worksheets/sheet1.xml. `sheetData` is the inside of <sheetData>;
// `sharedStrings` the <si> elements (no part when empty); `cellXfs` the <xf>
// elements of the styles part and `numFmts` its <numFmt> elements (no part
// when both are empty).
struct MiniWorkbook {
  std::string sheetData;
  std::string sharedStrings;
  std::string cellXfs;
  std::string numFmts;
  bool date1904 = false;
  // The names of further worksheets after the first, each holding `moreSheetData`.
  std::vector<std::string> moreSheets = {};
  std::string moreSheetData = {};

  Parts parts() const;
  std::string bytes() const { return zipParts(parts()); }
};

// A row of inline-string/number cells: row(2, {{"A", "s:tekst"}, {"B", "n:45536"}}).
// Prefixes: "s:" inline string, "n:" number, "d:" number with style 1 (a date
// format in MiniWorkbook::withDates()), "b:" boolean, "f:" formula text with no result.
std::string row(int number, const std::vector<std::pair<std::string, std::string>>& cells);

// cellXfs whose style 1 is the built-in date format 14.
inline constexpr const char* kDateStyles = R"(<xf numFmtId="0"/><xf numFmtId="14"/>)";

}  // namespace tv::testing
