#pragma once

// A small, strict reader of XLSX workbooks: the first worksheet's cells as a
// stream of rows. It reads only what the conversion needs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "xlsx/cell_reference.h"
#include "xlsx/cell_value.h"

namespace tv {

struct Cell {
  std::uint32_t column = 0;  // 1 = A
  CellValue value;           // Empty for a formatting-only cell
  // A formula cell with no stored result. `value` is then Empty; the caller
  // must not take it for an empty cell.
  bool formulaWithoutResult = false;
};

struct Row {
  std::uint32_t number = 0;  // 1-based
  std::vector<Cell> cells;   // every stored <c> that is read, in ascending column order

  // The cell in `column`, or nullptr when the row stores none there.
  const Cell* find(std::uint32_t column) const;
};

// A block of cells: rows firstRow to lastRow, columns firstColumn to
// lastColumn, both ends included.
struct CellArea {
  std::uint32_t firstRow = 1;
  std::uint32_t lastRow = kMaxRow;
  std::uint32_t firstColumn = 1;
  std::uint32_t lastColumn = kMaxColumn;
};

struct InflateLimits;  // xlsx_package.h

struct ReaderOptions {
  // Bytes inflated per step and fed to the XML parser. Tests sweep tiny sizes.
  std::size_t chunkSize = 64 * 1024;
  // A part that inflates to more than this is refused (zip bomb).
  std::uint64_t maxPartSize = std::uint64_t{2} << 30;
  // A part is refused (zip bomb) once it inflates to more than
  // `maxInflationRatio` times the compressed bytes read so far, past its first
  // `inflationRatioFrom` bytes. Deflate makes at most some 1,030 bytes of one,
  // and does that for blanks; the parts of real workbooks inflate 2 to 16
  // times, and formatted rows without cell references some 75 times
  // (bench/README.md). Smaller parts are never refused for their ratio.
  std::uint64_t maxInflationRatio = 200;
  std::uint64_t inflationRatioFrom = std::uint64_t{32} << 20;
  // Memory the shared-strings table may take, text and bookkeeping together.
  std::uint64_t sharedStringsBudget = std::uint64_t{256} << 20;
  // A cell whose stored text (its <v>, or its inline string) is longer is
  // refused. Spreadsheet applications hold some tens of thousands of characters.
  std::size_t maxCellText = std::size_t{1} << 20;
  // The cells whose values are read: every cell by default. A cell outside
  // these areas still counts for lastRow() and must be well-formed XML in
  // its place, but its type, style and value are never judged, and it is
  // left out of Row::cells.
  std::vector<CellArea> cellsRead = {CellArea{}};
  // Whether the worksheet and the shared strings are read by the fast
  // tokenizer (xml_tokenizer.h), which hands anything unusual to Expat; false: by
  // Expat alone. What is read is the same either way; tests and the
  // differential fuzz target compare.
  bool fastScanner = true;

  // The limits of a part that may inflate to `cap` bytes at most, or to
  // maxPartSize when that is less.
  InflateLimits partLimits(std::uint64_t cap = ~std::uint64_t{0}) const;
};

// The first worksheet of an open workbook, read forward once. Move-only.
class Worksheet {
 public:
  Worksheet(Worksheet&&) noexcept;
  Worksheet& operator=(Worksheet&&) noexcept;
  ~Worksheet();

  // The next stored row that holds at least one <c> element that is read
  // (ReaderOptions::cellsRead), in ascending row order; std::nullopt at the
  // end of the sheet. Rows that are absent (or hold no such <c>) are not
  // reported. After an error or the end, further calls return the same.
  Result<std::optional<Row>> nextRow();

  // Takes back a row that nextRow() handed out and the caller is done with
  // (its cells' values may have been moved out): the rows to come may hold
  // their cells in its storage.
  void reuse(Row&& row);

  // From here on, nextRow() passes over the rows none of whose read cells
  // holds a value or a formula without stored result: they are read and
  // checked all the same, and count for lastRow(). Rows of cells that only
  // carry a format, as sheets often hold by the thousand below their data,
  // then go by at about the speed of inflating them.
  void passOverEmptyRows();

  // The highest row number holding a <c> element (0 for a sheet without
  // cells). REQUIRES: nextRow() has returned std::nullopt.
  std::uint32_t lastRow() const;

  // The worksheet's name as the workbook lists it ("Blad1"; may be empty).
  const std::string& name() const;

  // How many worksheets the workbook holds, this one included; chart sheets
  // and the like do not count.
  std::size_t worksheetCount() const;

  // Whether the fast scanner handed the worksheet to Expat (for tests: the
  // workbooks of spreadsheet applications stay on the fast path).
  bool handedToExpat() const;

  struct Impl;

 private:
  friend Result<Worksheet> openWorkbook(const std::filesystem::path&, const ReaderOptions&);
  explicit Worksheet(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Opens the workbook at `path` for reading and positions on its first
// worksheet in the workbook's own sheet order. Reads the shared strings and
// the styles up front; the worksheet itself is read as nextRow() asks.
// Errors: not a zip, damaged zip, missing parts, malformed XML, limits.
Result<Worksheet> openWorkbook(const std::filesystem::path& path,
                               const ReaderOptions& options = {});

}  // namespace tv
