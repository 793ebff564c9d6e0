#pragma once

// Helpers for the reader's tests: printing values, reading a workbook whole.

#include <ostream>
#include <string>
#include <vector>

#include "conversion/result.h"
#include "conversion/xlsx/cell_value.h"
#include "conversion/xlsx/workbook.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {

inline void PrintTo(const CellValue& v, std::ostream* os) {
  static const char* const kKinds[] = {"Empty", "WholeNumber", "FractionalNumber",
                                       "Text",  "DateTime",    "TruthValue"};
  *os << kKinds[v.index()] << "(\"" << cellText(v) << "\")";
}

inline void PrintTo(const Error& e, std::ostream* os) {
  *os << "Error(kind " << static_cast<int>(e.kind) << ", \"" << e.describe() << "\")";
}

}  // namespace tv

namespace tv::testing {

// Every row of a sheet and its last row, or the first error.
struct SheetContents {
  std::vector<Row> rows;
  std::uint32_t lastRow = 0;
};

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

}  // namespace tv::testing
