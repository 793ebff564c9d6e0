#include "conversion/person_rows.h"

#include <utility>

#include "conversion/checks.h"

namespace tv {
namespace {

enum Column : std::uint32_t { A = 1, B, C, D };

struct RowCells {
  const Cell* cells[D + 1] = {};  // by column; nullptr where the row stores none

  explicit RowCells(const Row& row) {
    for (const Cell& cell : row.cells) {
      if (cell.column >= A && cell.column <= D) cells[cell.column] = &cell;
    }
  }
  bool isEmpty(std::uint32_t column) const {
    const Cell* cell = cells[column];
    return cell == nullptr || (tv::isEmpty(cell->value) && !cell->formulaWithoutResult);
  }
  bool hasFormulaWithoutResult(std::uint32_t column) const {
    return cells[column] != nullptr && cells[column]->formulaWithoutResult;
  }
  CellValue take(std::uint32_t column) const {
    return cells[column] != nullptr ? cells[column]->value : CellValue();
  }
};

// Nothing in column A that could be a national number.
bool lacksNationalNumber(const RowCells& row) {
  if (row.hasFormulaWithoutResult(A)) return false;
  if (row.isEmpty(A)) return true;
  const auto* text = std::get_if<Text>(&row.cells[A]->value);
  return text != nullptr && isWhiteSpace(text->text);
}

std::optional<Refusal> checkPersonRow(const RowCells& row, std::uint32_t number) {
  if (lacksNationalNumber(row)) {
    return Refusal::atRow(MessageId::RijksregisternummerOntbreekt, number);
  }
  for (std::uint32_t column = A; column <= D; ++column) {
    if (row.hasFormulaWithoutResult(column)) {
      return Refusal::atCell(MessageId::FormuleZonderWaarde, cellReference(column, number));
    }
  }
  if (!xmlCanCarry(cellText(row.cells[A]->value))) {
    return Refusal::atCell(MessageId::TekensInXml, cellReference(A, number));
  }
  return std::nullopt;
}

// The empty-row rule's state over the whole walk.
class EmptyRows {
 public:
  // Counts one empty row; true when it is the second, which ends the walk.
  bool count() {
    ++legerow_;
    if (legerow_ > 1) return true;
    legelijn_ = true;
    return false;
  }
  // After a walk that the second empty row did not end.
  bool singleEmptyRowMet() const { return legelijn_; }

 private:
  int legerow_ = 0;
  bool legelijn_ = false;
};

}  // namespace

Result<std::optional<Refusal>> scanPersonRows(
    SheetRows& rows, const std::function<void(const PersonRow&)>& onPerson) {
  EmptyRows empty;
  std::uint32_t next = kFirstPersonRow;  // the first row not judged yet
  for (;;) {
    auto read = rows.next();
    if (!read.ok()) return std::move(read).error();
    const std::optional<Row>& row = *read;
    if (!row) break;
    if (row->number < next) continue;  // rows above the person rows
    // Rows the sheet skips are empty. At most two are counted: the second ends the walk.
    for (std::uint32_t gap = next; gap < row->number; ++gap) {
      if (empty.count()) return std::optional<Refusal>();
    }
    next = row->number + 1;

    const RowCells cells(*row);
    if (cells.isEmpty(A) && cells.isEmpty(B) && cells.isEmpty(C) && cells.isEmpty(D)) {
      if (empty.count()) return std::optional<Refusal>();
      continue;
    }
    if (auto refusal = checkPersonRow(cells, row->number)) return refusal;
    onPerson(PersonRow{row->number, cells.take(A), cells.take(B), cells.take(C), cells.take(D)});
  }
  for (; next <= rows.lastRow(); ++next) {
    if (empty.count()) return std::optional<Refusal>();
  }
  if (empty.singleEmptyRowMet()) return std::optional<Refusal>(Refusal::of(MessageId::Emptyline));
  return std::optional<Refusal>();
}

}  // namespace tv
