/*
 * Passes the source's rows on one at a time; a row put back goes out before the source is read
 * again.
 */
#include "conversion/sheet_rows.h"

#include <cassert>
#include <utility>

namespace tv {

Result<std::optional<Row>> SheetRows::next() {
  if (waiting_) {
    std::optional<Row> row = std::move(waiting_);
    // A moved-from optional still counts as filled; without the reset, next() would never return
    // to the source.
    waiting_.reset();
    return row;
  }
  Result<std::optional<Row>> row = source_.nextRow();
  if (!heldAValue_ && row.ok() && *row) {
    for (const Cell& cell : (*row)->cells) {
      if (!isEmpty(cell.value) || cell.formulaWithoutResult) heldAValue_ = true;
    }
  }
  return row;
}

void SheetRows::putBack(Row row) {
  assert(!waiting_);
  waiting_ = std::move(row);
}

}  // namespace tv
