#pragma once

// The worksheet's rows as the conversion reads them: forward, once, in
// ascending row order, with room to put one row back.

#include <cstdint>
#include <optional>

#include "base/result.h"
#include "xlsx/workbook.h"

namespace tv {

// Where rows come from: the reader's Worksheet in a run, a list in tests.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // The next stored row in ascending order; std::nullopt at the end. Rows
  // that are not reported are empty.
  virtual Result<std::optional<Row>> nextRow() = 0;
  // The highest row number that holds a cell. REQUIRES: nextRow() has
  // returned std::nullopt.
  virtual std::uint32_t lastRow() const = 0;
  // From here on, nextRow() may leave out rows whose cells hold no value
  // and no formula without stored result (a source that cannot tell need not).
  virtual void passOverEmptyRows() {}
  // Takes back a row handed out, which the caller is done with (a source
  // that cannot use it lets it go).
  virtual void reuse(Row&&) {}
};

// Any sheet with Worksheet's members nextRow, lastRow and passOverEmptyRows
// (and reuse, where it has it), seen as a RowSource.
template <class Sheet>
class RowSourceOf final : public RowSource {
 public:
  explicit RowSourceOf(Sheet& sheet) : sheet_(sheet) {}
  Result<std::optional<Row>> nextRow() override { return sheet_.nextRow(); }
  std::uint32_t lastRow() const override { return sheet_.lastRow(); }
  void passOverEmptyRows() override { sheet_.passOverEmptyRows(); }
  void reuse(Row&& row) override {
    if constexpr (requires { sheet_.reuse(std::move(row)); }) sheet_.reuse(std::move(row));
  }

 private:
  Sheet& sheet_;
};

class SheetRows {
 public:
  // REQUIRES: `source` outlives this object.
  explicit SheetRows(RowSource& source) : source_(source) {}

  // The row put back, else the source's next row.
  Result<std::optional<Row>> next();

  // Hands `row` out again on the next call of next(). REQUIRES: no row is
  // waiting already, and `row` came from next().
  void putBack(Row row);

  // Hands back a row from next() that the caller is done with, so that the
  // rows to come may reuse its storage (RowSource::reuse).
  void reuse(Row&& row) { source_.reuse(std::move(row)); }

  // From here on, next() may leave out rows whose cells hold no value and no
  // formula without stored result (RowSource::passOverEmptyRows).
  void passOverEmptyRows() { source_.passOverEmptyRows(); }

  // The highest row number that holds a cell. REQUIRES: next() has returned
  // std::nullopt.
  std::uint32_t lastRow() const { return source_.lastRow(); }

  // Whether a row handed out so far held a cell with a value (or a formula
  // without stored result). In a run, rows hold only the cells it reads.
  bool heldAValue() const { return heldAValue_; }

 private:
  RowSource& source_;
  std::optional<Row> waiting_;
  bool heldAValue_ = false;
};

}  // namespace tv
