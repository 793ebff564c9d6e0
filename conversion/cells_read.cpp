/*
 * Builds the reader's options from two cell areas; the person area runs to kMaxRow, as the row
 * count is unknown here.
 */
#include "conversion/cells_read.h"

#include "conversion/sheet_layout.h"

namespace tv {

ReaderOptions runReaderOptions() {
  ReaderOptions options;
  options.cellsRead = {
      CellArea{sheet::kHeaderRow, sheet::kHeaderRow, sheet::A, sheet::kLastHeaderColumn},
      CellArea{sheet::kFirstPersonRow, kMaxRow, sheet::A, sheet::kLastPersonColumn}};
  return options;
}

}  // namespace tv
