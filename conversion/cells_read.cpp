#include "conversion/cells_read.h"

#include "conversion/person_rows.h"

namespace tv {
namespace {

constexpr std::uint32_t kHeaderRow = 2;
constexpr std::uint32_t kColumnD = 4;
constexpr std::uint32_t kColumnH = 8;

}  // namespace

ReaderOptions runReaderOptions() {
  ReaderOptions options;
  options.cellsRead = {CellArea{kHeaderRow, kHeaderRow, 1, kColumnH},
                       CellArea{kFirstPersonRow, kMaxRow, 1, kColumnD}};
  return options;
}

}  // namespace tv
