#include "conversion/sheet_rows.h"

#include <cassert>
#include <utility>

namespace tv {

Result<std::optional<Row>> SheetRows::next() {
  if (waiting_) {
    std::optional<Row> row = std::move(waiting_);
    waiting_.reset();
    return row;
  }
  return source_.nextRow();
}

void SheetRows::putBack(Row row) {
  assert(!waiting_);
  waiting_ = std::move(row);
}

}  // namespace tv
