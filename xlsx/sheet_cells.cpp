/*
 * Turns the rows and cells of a worksheet, given in document order, into rows of typed cells.
 * startRow() and startCell() settle the position and whether the cell is read at all; its text
 * then gathers until finishCell() converts it by kind_, and finishRow() decides whether the row
 * joins ready_. previousRow_ and previousColumn_ hold positions to a strictly ascending order. A
 * failure is described in failure_ and reported as Event::kFailed.
 */
#include "xlsx/sheet_cells.h"

#include <algorithm>
#include <limits>

#include "xlsx/cell_reference.h"
#include "xlsx/escaped_text.h"
#include "xlsx/number_text.h"

namespace tv {
namespace {

// A bad value quoted for an error: enough to recognise it, never a whole huge
// one, and never cut inside a UTF-8 character.
std::string shown(std::string_view text) {
  // If a three-byte character fills bytes 39 to 41, the cut moves from 40 back to 39 and drops
  // that character whole.
  std::size_t length = std::min<std::size_t>(text.size(), 40);
  while (length < text.size() && length > 0 && (text[length] & 0xC0) == 0x80) --length;
  std::string out = "\"";
  out.append(text.substr(0, length));
  if (length < text.size()) out += "...";
  out += '"';
  return out;
}

}  // namespace

// A cell outside its row, or a row inside one: skipping it would lose values.
SheetCells::Event SheetCells::failOutOfPlace(Tag tag) {
  return fail(std::string(tag == Tag::kRow ? "a row" : "a cell") + " out of place");
}

// The cell's place is kept apart from the message, in the last field of the failure, as failCell()
// does.
SheetCells::Event SheetCells::failTooLong() {
  failure_ = Failure{Error::Kind::kLimit,
                     "the cell's text is longer than " + std::to_string(maxCellText_) + " bytes",
                     ", cell " + cellReference(column_, row_.number)};
  return Event::kFailed;
}

// What start(), characters() and end() would make of `child`, an element
// holding only its text, inside the open cell.
SheetCells::Event SheetCells::cellChild(const Leaf& child) {
  switch (child.tag) {
    case Tag::kRow:
    case Tag::kC:
      return failOutOfPlace(child.tag);
    case Tag::kV:
      // Set even when the text is empty, since finishCell() takes an empty <v> as a stored text
      // for a formula string.
      hasValue_ = true;
      if (cellRead_) {
        // The subtraction cannot overflow as a sum could, but relies on value_ being within the
        // limit already. With a limit of 10 and 7 bytes held, 3 more fit and 4 fail.
        if (child.text.size() > maxCellText_ - value_.size()) return failTooLong();
        value_.append(child.text);
      }
      break;
    case Tag::kF:
      hasFormula_ = true;
      break;
    case Tag::kIs:
      // An <is> without child elements stores an empty text; characters standing directly in it
      // are not taken.
      hasInline_ = true;
      break;
    default:
      break;
  }
  return Event::kNone;
}

// Handles an element whose children are leaves, in one call. The first event other than kNone is
// returned at once, and what follows it is not processed.
SheetCells::Event SheetCells::element(const Leaf& element, std::span<const Leaf> children) {
  // A leaf in the open cell, in one step.
  if (children.empty() && cellOpen_ && depth_ == 4) return cellChild(element);
  if (element.tag != Tag::kC || !inRow()) {
    Event event = start(element.tag, element.attributes);
    if (event == Event::kNone && !element.text.empty()) event = characters(element.text);
    for (const Leaf& child : children) {
      if (event != Event::kNone) return event;
      // A child is passed on without children of its own, so the recursion goes one level deep.
      event = this->element(child, {});
    }
    return event == Event::kNone ? end() : event;
  }
  // A cell: its start, what start(), characters() and end() would make of
  // each child at its depth, its end.
  if (const Event event = startCell(element.attributes); event != Event::kNone) return event;
  // depth_ does not move on this path: the cell opens and closes within this call.
  for (const Leaf& child : children) {
    if (const Event event = cellChild(child); event != Event::kNone) return event;
  }
  return finishCell();
}

// Both ends of a range belong to it. With no ranges, as in a row outside the areas to read, no
// column is read.
bool SheetCells::reads(std::uint32_t column) const {
  for (const auto& [first, last] : columnsRead_) {
    if (column >= first && column <= last) return true;
  }
  return false;
}

// Whether the same areas of cellsRead_ hold rows `row` and `other`: then
// the same columns are read in both.
bool SheetCells::sameColumnsRead(std::uint32_t row, std::uint32_t other) const {
  // For an area of rows 1 to 100, rows 50 and 60 agree while 100 and 101 differ. Two areas with
  // equal columns but different rows also count as different, which merely makes repeatRow()
  // decline.
  for (const CellArea& area : cellsRead_) {
    const bool holdsRow = row >= area.firstRow && row <= area.lastRow;
    const bool holdsOther = other >= area.firstRow && other <= area.lastRow;
    if (holdsRow != holdsOther) return false;
  }
  return true;
}

// Accounts for a row that repeats the last finished one under a new number. It builds no cells and
// adds nothing to ready_; on false, no state has changed.
bool SheetCells::repeatRow(std::uint32_t number) {
  if (number <= previousRow_ || number > kMaxRow || !sameColumnsRead(finished_.number, number)) {
    return false;
  }
  previousRow_ = number;
  finished_.number = number;
  if (finished_.hadCell) lastRow_ = number;
  return true;
}

SheetCells::Event SheetCells::fail(std::string message) {
  failure_ = Failure{Error::Kind::kDamaged, std::move(message), {}};
  return Event::kFailed;
}

// Uses column_ and row_.number, so both must be set for the current cell. Errors found while the
// position is still being settled go through fail() instead.
SheetCells::Event SheetCells::failCell(std::string message) {
  failure_ = Failure{Error::Kind::kDamaged, std::move(message),
                     ", cell " + cellReference(column_, row_.number)};
  return Event::kFailed;
}

SheetCells::Event SheetCells::startRow(std::optional<std::string_view> r) {
  std::uint32_t number;
  if (r) {
    const auto parsed = parseUnsigned(*r, kMaxRow);
    if (!parsed || *parsed == 0) {
      return fail("row number " + shown(*r) + " is not a number from 1 to " +
                  std::to_string(kMaxRow));
    }
    number = static_cast<std::uint32_t>(*parsed);
  } else {
    // Checked before adding one, so the number given to a row without `r` stays within kMaxRow.
    if (previousRow_ == kMaxRow) {
      return fail("a row without number follows row " + std::to_string(kMaxRow));
    }
    number = previousRow_ + 1;
  }
  // Equal numbers are refused too: a second row 5 fails just as a row 4 after it would.
  if (number <= previousRow_) {
    return fail("row " + std::to_string(number) + " comes after row " +
                std::to_string(previousRow_));
  }
  previousRow_ = number;
  row_.number = number;
  row_.cells.clear();
  // Rows tend to be as wide as the one before, so room for that many cells is made at once instead
  // of growing step by step.
  if (row_.cells.capacity() < cellsInLastRow_) row_.cells.reserve(cellsInLastRow_);
  previousColumn_ = 0;
  rowOpen_ = true;
  rowHasCell_ = false;
  // Worked out once for the row, so that reads() has to compare columns alone. An area B2:D10 adds
  // the range B to D in row 5 and nothing in row 11. Ranges may overlap.
  columnsRead_.clear();
  for (const CellArea& area : cellsRead_) {
    if (number >= area.firstRow && number <= area.lastRow) {
      columnsRead_.emplace_back(area.firstColumn, area.lastColumn);
    }
  }
  return Event::kNone;
}

SheetCells::Event SheetCells::startCell(const Attributes& attributes) {
  const std::optional<std::string_view> r = attributes.get(Attributes::kR);
  if (r) {
    using Problem = ParsedReference::Problem;
    const ParsedReference parsed = parseCellReference(*r);
    switch (parsed.problem) {
      case Problem::kNone:
        break;
      case Problem::kMalformed:
        return fail("cell reference " + shown(*r) + " does not parse");
      case Problem::kColumnTooFar:
        return fail("cell reference " + shown(*r) + " lies beyond column XFD");
      case Problem::kRowOutOfRange:
        return fail("cell reference " + shown(*r) + " has a row outside 1 to " +
                    std::to_string(kMaxRow));
    }
    // The row part of a reference must agree with the row that holds the cell: "B4" inside row 3
    // is an error.
    if (parsed.position.row != row_.number) {
      return fail("cell " + shown(*r) + " stands in row " + std::to_string(row_.number));
    }
    column_ = parsed.position.column;
  } else {
    if (previousColumn_ == kMaxColumn) {
      return fail("a cell without reference follows column XFD in row " +
                  std::to_string(row_.number));
    }
    column_ = previousColumn_ + 1;
  }
  // Strictly ascending, so a repeated reference fails as well. A cell without a reference passes,
  // being one past the previous column.
  if (column_ <= previousColumn_) {
    return fail("cell " + cellReference(column_, row_.number) + " comes after cell " +
                cellReference(previousColumn_, row_.number));
  }
  previousColumn_ = column_;
  // Set before the column is judged: a cell in a column that is not read still counts as a cell of
  // its row, and so moves lastRow_ in finishRow().
  rowHasCell_ = true;
  cellOpen_ = true;
  cellRead_ = reads(column_);
  if (!cellRead_) return Event::kNone;  // its type, style and value are never judged

  const std::string_view t = attributes.get(Attributes::kT).value_or("n");
  if (t == "s") {
    kind_ = Kind::kSharedString;
  } else if (t == "n") {
    kind_ = Kind::kNumber;
  } else if (t == "inlineStr") {
    kind_ = Kind::kInlineString;
  } else if (t == "str") {
    kind_ = Kind::kFormulaString;
  } else if (t == "b") {
    kind_ = Kind::kBoolean;
  } else if (t == "e") {
    kind_ = Kind::kError;
  } else if (t == "d") {
    kind_ = Kind::kDate;
  } else {
    cellOpen_ = false;
    return failCell("unknown cell type " + shown(t));
  }

  // An empty s is the attribute's default, as an absent one.
  const std::optional<std::string_view> style = attributes.get(Attributes::kS);
  if (!style || style->empty()) {
    style_ = 0;
  } else {
    const auto parsedStyle = parseUnsigned(*style, std::numeric_limits<std::uint32_t>::max());
    if (!parsedStyle) {
      cellOpen_ = false;
      return failCell("style index " + shown(*style) + " is not a valid number");
    }
    style_ = *parsedStyle;
  }

  // These still hold what the last read cell left. A cell that is not read returns above without
  // resetting them, and finishCell() leaves before looking at them.
  hasValue_ = hasInline_ = hasFormula_ = false;
  value_.clear();
  inline_.clear();
  return Event::kNone;
}

// On false, failure_ is already filled in and finishCell() has just to return kFailed.
bool SheetCells::readNumber(Cell& cell) {
  const ParsedNumber number = parseNumberText(value_);
  switch (number.problem) {
    case ParsedNumber::Problem::kNone:
      break;
    case ParsedNumber::Problem::kMalformed:
      failCell("number " + shown(value_) + " does not parse");
      return false;
    case ParsedNumber::Problem::kOutOfRange:
      failCell("number " + shown(value_) + " is beyond what a double holds");
      return false;
  }
  // No answer means that the style index is not in the table, which is an error even for a number
  // that would need no date format.
  const std::optional<bool> isDate = styles_.isDate(style_);
  if (!isDate) {
    failCell("style " + std::to_string(style_) + " does not exist (the workbook has " +
             std::to_string(styles_.size()) + ")");
    return false;
  }
  if (*isDate) {
    // A serial no date can show stays a number; the caller names the cell.
    if (const auto date = dateFromSerial(number.approximate, dateSystem_)) {
      cell.value = *date;
      return true;
    }
  }
  cell.value = number.value;
  return true;
}

SheetCells::Event SheetCells::finishCell() {
  // Closed before any conversion, so a cell whose value fails is not left open.
  cellOpen_ = false;
  if (!cellRead_) return Event::kNone;
  // Added before its value is known: a read cell that stores nothing stays in the row as an empty
  // cell, which finishRow() may then pass over.
  Cell& cell = row_.cells.emplace_back();
  cell.column = column_;

  // <v/> stores nothing, except as a text.
  const bool stored = kind_ == Kind::kInlineString    ? hasInline_
                      : kind_ == Kind::kFormulaString ? hasValue_
                                                      : hasValue_ && !value_.empty();
  // With <v></v>, a number cell is left empty while a formula string becomes an empty text. A
  // formula with nothing stored is marked, which keeps its row from counting as empty.
  if (!stored) {
    cell.formulaWithoutResult = hasFormula_;
    return Event::kNone;
  }

  switch (kind_) {
    case Kind::kNumber:
      if (!readNumber(cell)) return Event::kFailed;
      break;
    case Kind::kSharedString: {
      const auto index = parseUnsigned(value_, std::numeric_limits<std::uint64_t>::max());
      if (!index)
        return failCell("shared-string index " + shown(value_) + " is not a valid number");
      // Indexes start at zero: a table of 3 strings takes 0 to 2.
      if (*index >= strings_.size()) {
        return failCell("shared-string index " + std::to_string(*index) +
                        " is out of range (the table holds " + std::to_string(strings_.size()) +
                        ")");
      }
      // The table's strings had their escapes decoded when it was read; decoding again here could
      // change a text that merely looks like an escape. Inline and formula strings are decoded
      // below.
      cell.value.emplace<Text>().text.append(strings_.at(static_cast<std::size_t>(*index)));
      break;
    }
    case Kind::kInlineString:
      appendUnescaped(inline_, cell.value.emplace<Text>().text);
      break;
    case Kind::kFormulaString:
      appendUnescaped(value_, cell.value.emplace<Text>().text);
      break;
    case Kind::kBoolean:
      if (value_ == "1" || value_ == "true") {
        cell.value = TruthValue{true};
      } else if (value_ == "0" || value_ == "false") {
        cell.value = TruthValue{false};
      } else {
        return failCell("truth value " + shown(value_) + " is neither 0 nor 1");
      }
      break;
    case Kind::kError:
      // The error's text is kept as it stands, without decoding escapes.
      cell.value = Text{value_};
      break;
    case Kind::kDate: {
      const auto date = parseIsoDateTime(value_);
      if (!date) return failCell("date-time " + shown(value_) + " does not parse");
      cell.value = *date;
      break;
    }
  }
  return Event::kNone;
}

SheetCells::Event SheetCells::finishRow() {
  rowOpen_ = false;
  // Starts as passed over; that is withdrawn below once the row proves to hold something.
  // repeatRow() later reuses this record for rows alike.
  finished_ = FinishedRow{row_.number, rowHasCell_, true};
  if (!rowHasCell_) return Event::kNone;
  lastRow_ = row_.number;
  // The row had cells, but none in a column that is read.
  if (row_.cells.empty()) return Event::kNone;
  if (passOverEmptyRows_ &&
      std::none_of(row_.cells.begin(), row_.cells.end(), [](const Cell& cell) {
        return !isEmpty(cell.value) || cell.formulaWithoutResult;
      })) {
    return Event::kNone;
  }
  finished_.passedOver = false;
  // Rows up to skipThrough_ are read and checked in full, yet not handed out; they do not count as
  // passed over.
  if (row_.number <= skipThrough_) return Event::kNone;
  cellsInLastRow_ = row_.cells.size();
  ready_.push_back(std::move(row_));
  // The moved-from row is replaced by a fresh one that takes over the storage in spare_. Cells
  // left in that storage do no harm, as startRow() clears them.
  row_ = Row{};
  row_.cells.swap(spare_);
  return Event::kRowReady;
}

}  // namespace tv
