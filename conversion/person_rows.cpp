#include "conversion/person_rows.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/xml_characters.h"
#include "conversion/checks.h"
#include "conversion/seen_numbers.h"
#include "conversion/sheet_layout.h"

namespace tv {
namespace {

using enum sheet::Column;

struct RowCells {
  Cell* cells[sheet::kLastPersonColumn + 1] = {};  // by column; nullptr where the row stores none

  explicit RowCells(Row& row) {
    for (Cell& cell : row.cells) {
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
  // Columns A to D all empty.
  bool isEmptyRow() const { return isEmpty(A) && isEmpty(B) && isEmpty(C) && isEmpty(D); }
  // The cell's value, moved out of the row: each is taken once.
  CellValue take(std::uint32_t column) {
    return cells[column] != nullptr ? std::move(cells[column]->value) : CellValue();
  }
};

// Nothing in column A that could be a national number.
bool lacksNationalNumber(const RowCells& row) {
  if (row.hasFormulaWithoutResult(A)) return false;
  if (row.isEmpty(A)) return true;
  const auto* text = std::get_if<Text>(&row.cells[A]->value);
  return text != nullptr && isWhiteSpace(text->text);
}

// Whether the text form of `value` is one XML can carry; a text is looked at
// where it lies.
bool textCarriesXml(const CellValue& value) {
  if (const auto* text = std::get_if<Text>(&value)) return xmlCanCarry(text->text);
  return xmlCanCarry(cellText(value));
}

// The empty-row rule's state over the whole walk, and the empty rows met.
class EmptyRows {
 public:
  // Counts empty row `number`, `stored` when the sheet is known to keep cells
  // in it (formatting, or cells after D); true when it is the second, which
  // ends the walk.
  bool count(std::uint32_t number, bool stored) {
    rows_[std::min(legerow_, 1)] = number;
    ++legerow_;
    if (legerow_ > 1) return true;
    legelijn_ = true;
    firstStored_ = stored;
    return false;
  }
  // After a walk that the second empty row did not end.
  bool singleEmptyRowMet() const { return legelijn_; }
  // The single empty row, or the first of the two.
  std::uint32_t first() const { return rows_[0]; }
  bool firstStored() const { return firstStored_; }
  // The two empty rows that ended the walk.
  const std::array<std::uint32_t, 2>& both() const { return rows_; }

 private:
  int legerow_ = 0;
  bool legelijn_ = false;
  bool firstStored_ = false;
  std::array<std::uint32_t, 2> rows_ = {};
};

// The rows below the end of the walk that hold something in A to D: persons
// who are not declared.
class RowsBelow {
 public:
  void look(Row& row) {
    if (RowCells(row).isEmptyRow()) return;
    if (first_ == 0) first_ = row.number;
    last_ = row.number;
  }
  bool any() const { return first_ != 0; }
  // The warning when there are such rows. REQUIRES: `empty` ended the walk.
  std::optional<Warning> warning(const EmptyRows& empty) const {
    if (!any()) return std::nullopt;
    return Warning::personsBelow(empty.both(), first_, last_);
  }

 private:
  std::uint32_t first_ = 0;
  std::uint32_t last_ = 0;
};

// How a walk ended.
enum class WalkEnd {
  kSecondEmptyRow,  // the empty-row rule stopped it
  kLastRow,         // it went down to the worksheet's last row
};

// The checks of the person rows, row by row, and what they remember.
class PersonChecks {
 public:
  PersonChecks(const std::function<void(PersonRow&&)>& onPerson, ProblemSink& found,
               const DeclaredBefore* declaredBefore)
      : onPerson_(onPerson), found_(found), declaredBefore_(declaredBefore) {}

  // Checks person row `number`, taking its values; hands it on unless it is refused.
  void personRow(RowCells& row, std::uint32_t number) {
    metPerson_ = true;
    if (refuses(row, number)) return;
    PersonRow person{number, row.take(A), row.take(B), row.take(C), row.take(D)};
    NationalNumberCheck national = checkNationalNumber(person.columnA, number);
    if (national.mended) person.columnA = Text{std::move(*national.mended)};
    if (national.warning) found_.warn(std::move(*national.warning));
    if (national.number) {
      if (auto first = seen_.add(*national.number, number)) {
        found_.warn(Warning::duplicate(number, *first, cellText(person.columnA)));
      }
      if (declaredBefore_ != nullptr) {
        if (auto file = declaredBefore_->fileDeclaring(*national.number)) {
          found_.warn(
              Warning::declaredBefore(number, cellText(person.columnA), std::string(*file)));
        }
      }
    }
    if (auto nature = checkEmploymentNature(person.columnD, number)) {
      found_.warn(std::move(*nature));
    }
    onPerson_(std::move(person));
  }

  // The problems known only after the walk.
  void finish(WalkEnd end, const EmptyRows& empty, const RowsBelow& below) {
    if (end == WalkEnd::kLastRow && empty.singleEmptyRowMet()) {
      found_.refuse(Refusal::emptyRow(empty.first(), empty.firstStored()));
    }
    if (end == WalkEnd::kSecondEmptyRow) {
      if (auto warning = below.warning(empty)) found_.warn(std::move(*warning));
    }
    if (!metPerson_) {
      // With persons below the list, "none at all" would contradict the line
      // that names them: the warning then names the empty rows above them.
      Warning none = Warning::of(WarningId::GeenPersonen);
      if (below.any()) none.emptyRows = empty.both();
      found_.warn(std::move(none));
    }
  }

 private:
  // Reports the row's refusals; true when there is one.
  bool refuses(const RowCells& row, std::uint32_t number) {
    bool refused = false;
    const auto refuse = [&](Refusal refusal) {
      refused = true;
      found_.refuse(std::move(refusal));
    };
    if (lacksNationalNumber(row)) {
      refuse(Refusal::atRow(MessageId::RijksregisternummerOntbreekt, number));
    }
    for (std::uint32_t column = A; column <= D; ++column) {
      if (row.hasFormulaWithoutResult(column)) {
        refuse(Refusal::atCell(MessageId::FormuleZonderWaarde, cellReference(column, number)));
      }
    }
    if (!row.isEmpty(A) && !row.hasFormulaWithoutResult(A) &&
        !textCarriesXml(row.cells[A]->value)) {
      refuse(
          Refusal::atCell(MessageId::TekensInXml, cellReference(A, number), row.cells[A]->value));
    }
    return refused;
  }

  const std::function<void(PersonRow&&)>& onPerson_;
  ProblemSink& found_;
  const DeclaredBefore* declaredBefore_;
  SeenNumbers seen_;
  bool metPerson_ = false;
};

// Reads the rest of the sheet after the second empty row ended the walk,
// beginning with `unjudged` when a row was read already, and gives the
// problems known after the walk.
Status finishBelow(SheetRows& rows, std::optional<Row> unjudged, PersonChecks& checks,
                   const EmptyRows& empty) {
  RowsBelow below;
  if (unjudged) below.look(*unjudged);
  // Only rows holding something matter here.
  rows.passOverEmptyRows();
  for (;;) {
    auto read = rows.next();
    if (!read.ok()) return std::move(read).error();
    if (!*read) break;
    below.look(**read);
  }
  checks.finish(WalkEnd::kSecondEmptyRow, empty, below);
  return {};
}

}  // namespace

Status scanPersonRows(SheetRows& rows, const std::function<void(PersonRow&&)>& onPerson,
                      ProblemSink& found, const DeclaredBefore* declaredBefore) {
  EmptyRows empty;
  PersonChecks checks(onPerson, found, declaredBefore);
  std::uint32_t next = sheet::kFirstPersonRow;  // the first row not judged yet
  for (;;) {
    auto read = rows.next();
    if (!read.ok()) return std::move(read).error();
    std::optional<Row>& row = *read;
    if (!row) break;
    if (row->number < next) continue;  // rows above the person rows
    // Rows the sheet skips are empty. At most two are counted: the second ends the walk.
    for (std::uint32_t gap = next; gap < row->number; ++gap) {
      if (empty.count(gap, false)) return finishBelow(rows, std::move(row), checks, empty);
    }
    next = row->number + 1;

    RowCells cells(*row);
    if (cells.isEmptyRow()) {
      if (empty.count(row->number, true)) return finishBelow(rows, std::nullopt, checks, empty);
      continue;
    }
    checks.personRow(cells, row->number);
    rows.reuse(std::move(*row));
  }
  // Down to the last row; the last row itself holds a cell.
  for (; next <= rows.lastRow(); ++next) {
    if (empty.count(next, next == rows.lastRow())) {
      checks.finish(WalkEnd::kSecondEmptyRow, empty, RowsBelow());
      return {};
    }
  }
  checks.finish(WalkEnd::kLastRow, empty, RowsBelow());
  return {};
}

}  // namespace tv
