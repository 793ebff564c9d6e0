#pragma once

// Helpers for the reader's tests: reading a workbook whole, showing rows as text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "xlsx/cell_value.h"
#include "xlsx/workbook.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv::testing {

// A value's kind and text: Text("x"), WholeNumber("7"), Empty("").
inline std::string show(const CellValue& v) {
  static const char* const kKinds[] = {"Empty", "WholeNumber", "FractionalNumber",
                                       "Text",  "DateTime",    "TruthValue"};
  return std::string(kKinds[v.index()]) + "(\"" + cellText(v) + "\")";
}

// Every row of a sheet and its last row.
struct SheetContents {
  std::vector<Row> rows;
  std::uint32_t lastRow = 0;
};

// Reads every row of the workbook at `path`, or gives the first error.
inline Result<SheetContents> readSheet(const std::filesystem::path& path,
                                       const ReaderOptions& options = {}) {
  Result<Worksheet> sheet = openWorkbook(path, options);
  if (!sheet) return std::move(sheet).error();
  SheetContents contents;
  for (;;) {
    Result<std::optional<Row>> row = sheet->nextRow();
    if (!row) return std::move(row).error();
    if (!row->has_value()) break;
    contents.rows.push_back(std::move(**row));
  }
  contents.lastRow = sheet->lastRow();
  return contents;
}

// Writes the workbook bytes to a fresh file and reads its sheet.
inline Result<SheetContents> readWorkbookBytes(const std::string& bytes,
                                               const ReaderOptions& options = {}) {
  TempDir dir;
  const std::filesystem::path path = dir / "werkmap.xlsx";
  writeBytes(path, bytes);
  return readSheet(path, options);
}

// The rows as text, one line per row, then the last row:
//   2: A2=Text("x") B2=DateTime("2024-09-01") C2=formula without result
//   last row 2
inline std::string describe(const SheetContents& contents) {
  std::string out;
  for (const Row& row : contents.rows) {
    out += std::to_string(row.number) + ":";
    for (const Cell& cell : row.cells) {
      out += " " + cellReference(cell.column, row.number) + "=";
      out += cell.formulaWithoutResult ? std::string("formula without result") : show(cell.value);
    }
    out += "\n";
  }
  out += "last row " + std::to_string(contents.lastRow) + "\n";
  return out;
}

// The rows as above, or "error: " and the error's description.
inline std::string describe(const Result<SheetContents>& contents) {
  return contents.ok() ? describe(*contents) : "error: " + contents.error().describe() + "\n";
}

}  // namespace tv::testing
