#pragma once

// The worksheet part's rows and cells, built from its elements as they come,
// whichever parser reads them: Expat (sheet_reader.h) or the fast scanner
// (sheet_scanner.h). Both feed the same three events here, so both read the
// same rows, decode the same cells and refuse the same things.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "xlsx/date_serial.h"
#include "xlsx/shared_strings.h"
#include "xlsx/styles.h"
#include "xlsx/workbook.h"

namespace tv {

class SheetCells {
 public:
  // The elements that matter, in the worksheet markup namespace.
  enum class Tag { kOther, kWorksheet, kSheetData, kRow, kC, kV, kF, kIs, kR, kT };
  static inline Tag tagOf(bool inMainNamespace, std::string_view local);

  // What is read of a start tag: its attributes without namespace named r,
  // s and t, with their values as Expat reports them. A view of the
  // parser's own values, valid while the event is handled: `values[i]` is
  // attribute i (in the order of Index) where bit i of `present` is set.
  struct Attributes {
    enum Index : unsigned { kR, kS, kT };
    std::uint32_t present = 0;
    const std::string_view* values = nullptr;

    bool has(Index i) const { return (present >> i & 1) != 0; }
    std::optional<std::string_view> get(Index i) const {
      if (!has(i)) return std::nullopt;
      return values[i];
    }
  };
  // Whether start() reads the attributes of `tag`; for other tags they may be left out.
  static bool readsAttributes(Tag tag) { return tag == Tag::kRow || tag == Tag::kC; }

  enum class Event {
    kNone,
    kRowReady,  // a row with read cells is complete: ready() holds it
    kFailed,    // the part is refused: failure() says why
  };

  // What refused the part. The parser adds the place: its "part:line",
  // then `cellSuffix` (", cell B1" when a cell is named).
  struct Failure {
    Error::Kind kind = Error::Kind::kDamaged;
    std::string message;
    std::string cellSuffix;
  };

  // REQUIRES: `strings`, `styles` and `cellsRead` outlive this object.
  // Rows numbered up to `skipThrough` are read and checked but not made
  // ready: a parser taking over from another starts after what it handed out.
  SheetCells(const SharedStrings& strings, const Styles& styles, DateSystem dateSystem,
             std::size_t maxCellText, const std::vector<CellArea>& cellsRead,
             std::uint32_t skipThrough = 0)
      : strings_(strings),
        styles_(styles),
        dateSystem_(dateSystem),
        maxCellText_(maxCellText),
        cellsRead_(cellsRead),
        skipThrough_(skipThrough) {}

  // The events, in document order: an element starts, the innermost open
  // element ends, character data (possibly in several pieces for one text).
  inline Event start(Tag tag, const Attributes& attributes);
  inline Event end();
  inline Event characters(std::string_view text);

  // An element given whole, the same as its events: its start, its `text`
  // or each of its `children` (each holding only its text), its end. A cell
  // in a row is taken in one step.
  struct Leaf {
    Tag tag;
    Attributes attributes;
    std::string_view text;
  };
  Event element(const Leaf& element, std::span<const Leaf> children);
  // The same as element(leaf, {}), the commonest case, a leaf in the open
  // cell, without a call of element().
  Event element(const Leaf& leaf) {
    return cellOpen_ && depth_ == 4 ? cellChild(leaf) : element(leaf, {});
  }
  // Whether character data at this point is kept: a read cell's value or
  // inline text. Elsewhere it may be left out of characters().
  bool keepsText() const { return into_ != nullptr; }
  // Whether the innermost open element is a row, whose cells come next.
  bool inRow() const { return rowOpen_ && depth_ == 3; }
  // Whether the elements open are the worksheet and its <sheetData>, and
  // perhaps more inside it.
  bool inSheetData() const {
    return sawRoot_ && depth_ >= 2 && path_[0] == Tag::kWorksheet && path_[1] == Tag::kSheetData;
  }
  // Whether a row may start here: in <sheetData>, with nothing open inside it.
  bool atRowStart() const { return depth_ == 2 && inSheetData(); }

  // From here on, a completed row is made ready only when one of its read
  // cells holds a value or a formula without stored result. The others are
  // read and checked all the same, and count for lastRow().
  void passOverEmptyRows() { passOverEmptyRows_ = true; }
  bool passesOverEmptyRows() const { return passOverEmptyRows_; }

  // The last row completed.
  struct FinishedRow {
    std::uint32_t number = 0;
    bool hadCell = false;     // it held a <c>
    bool passedOver = false;  // it was not made ready, and a row like it would not be
  };
  const FinishedRow& lastFinished() const { return finished_; }

  // Takes row `number` as one more row like the last completed one, which
  // was passed over: the same elements with the same attributes, but for the
  // row number in the row's own reference and in its cells'. True when the
  // last row's judgement holds for `number`: it comes after the last row,
  // and the same columns are read in it; the row then counts as that one
  // did, and is passed over too. False, with nothing changed, otherwise.
  // REQUIRES: atRowStart(), lastFinished().passedOver, and nothing read since
  // that row but character data.
  bool repeatRow(std::uint32_t number);

  const Failure& failure() const { return failure_; }
  // Rows completed and not yet taken, in sheet order.
  std::deque<Row>& ready() { return ready_; }
  // Takes the cells of a row taken from ready() and done with, to hold the
  // cells of a row to come without allocating them anew.
  void reuse(std::vector<Cell>&& cells) { spare_ = std::move(cells); }
  // The highest row number holding a <c> so far.
  std::uint32_t lastRow() const { return lastRow_; }
  // Whether the part's root element is <worksheet>.
  bool sawWorksheet() const { return path_[0] == Tag::kWorksheet && sawRoot_; }

 private:
  enum class Kind {
    kNumber,
    kSharedString,
    kInlineString,
    kFormulaString,
    kBoolean,
    kError,
    kDate
  };

  // The decoding of rows and cells, the same for both parsers.
  Event startRow(std::optional<std::string_view> r);
  Event startCell(const Attributes& attributes);
  Event finishCell();
  Event finishRow();
  Event cellChild(const Leaf& child);

  inline void updateInto();
  Event failOutOfPlace(Tag tag);
  Event failTooLong();
  Event fail(std::string message);
  Event failCell(std::string message);
  bool readNumber(Cell& cell);
  bool reads(std::uint32_t column) const;
  bool sameColumnsRead(std::uint32_t row, std::uint32_t other) const;

  const SharedStrings& strings_;
  const Styles& styles_;
  DateSystem dateSystem_;
  std::size_t maxCellText_;
  const std::vector<CellArea>& cellsRead_;
  std::uint32_t skipThrough_;

  std::array<Tag, 8> path_{};  // the open elements, outermost first
  std::size_t depth_ = 0;
  bool sawRoot_ = false;

  std::uint32_t previousRow_ = 0;  // the last <row>'s number, with or without cells
  std::uint32_t lastRow_ = 0;
  Row row_;
  bool rowOpen_ = false;
  bool rowHasCell_ = false;
  std::size_t cellsInLastRow_ = 4;
  // The columns read in the open row, as [first, last] pairs.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> columnsRead_;

  // The open cell.
  std::uint32_t previousColumn_ = 0;
  std::uint32_t column_ = 0;
  std::uint64_t style_ = 0;
  Kind kind_ = Kind::kNumber;
  bool cellOpen_ = false;
  bool cellRead_ = false;
  bool hasValue_ = false;        // a <v> was seen
  bool hasInline_ = false;       // an <is> was seen
  bool hasFormula_ = false;      // an <f> was seen
  std::string value_;            // the text of <v>
  std::string inline_;           // the text of <is>, runs joined
  std::string* into_ = nullptr;  // where character data goes now

  bool passOverEmptyRows_ = false;
  FinishedRow finished_;

  std::deque<Row> ready_;
  std::vector<Cell> spare_;  // the cells of a row handed back (reuse)
  Failure failure_;
};

SheetCells::Tag SheetCells::tagOf(bool inMainNamespace, std::string_view l) {
  if (!inMainNamespace) return Tag::kOther;
  switch (l.size()) {
    case 1:
      if (l[0] == 'c') return Tag::kC;
      if (l[0] == 'v') return Tag::kV;
      if (l[0] == 'f') return Tag::kF;
      if (l[0] == 't') return Tag::kT;
      if (l[0] == 'r') return Tag::kR;
      return Tag::kOther;
    case 2:
      return l == "is" ? Tag::kIs : Tag::kOther;
    case 3:
      return l == "row" ? Tag::kRow : Tag::kOther;
    case 9:
      if (l == "sheetData") return Tag::kSheetData;
      if (l == "worksheet") return Tag::kWorksheet;
      return Tag::kOther;
    default:
      return Tag::kOther;
  }
}

SheetCells::Event SheetCells::start(Tag tag, const Attributes& attributes) {
  if (depth_ < path_.size()) path_[depth_] = tag;
  if (depth_ == 0) sawRoot_ = true;
  ++depth_;
  if ((tag == Tag::kRow || tag == Tag::kC) && depth_ > 2 && path_[0] == Tag::kWorksheet &&
      path_[1] == Tag::kSheetData) {
    into_ = nullptr;
    if (tag == Tag::kRow && depth_ == 3) return startRow(attributes.get(Attributes::kR));
    if (tag == Tag::kC && depth_ == 4 && path_[2] == Tag::kRow) {
      return rowOpen_ ? startCell(attributes) : Event::kNone;
    }
    return failOutOfPlace(tag);
  }
  if (cellOpen_ && depth_ == 5) {
    if (tag == Tag::kV) hasValue_ = true;
    if (tag == Tag::kF) hasFormula_ = true;
    if (tag == Tag::kIs) hasInline_ = true;
  }
  updateInto();
  return Event::kNone;
}

SheetCells::Event SheetCells::end() {
  // An open cell or row ends where the depth it started at ends.
  Event event = Event::kNone;
  if (cellOpen_ && depth_ == 4) {
    event = finishCell();
  } else if (rowOpen_ && depth_ == 3) {
    event = finishRow();
  }
  --depth_;
  updateInto();
  return event;
}

SheetCells::Event SheetCells::characters(std::string_view text) {
  if (into_ == nullptr) return Event::kNone;
  if (text.size() > maxCellText_ - into_->size()) return failTooLong();
  into_->append(text);
  return Event::kNone;
}

// Character data is kept in a read cell's <v>, and in its <is>'s <t> and <r><t>.
void SheetCells::updateInto() {
  into_ = nullptr;
  if (!cellOpen_ || !cellRead_) return;
  using T = Tag;
  if (depth_ == 5 && path_[4] == T::kV) {
    into_ = &value_;
  } else if ((depth_ == 6 && path_[4] == T::kIs && path_[5] == T::kT) ||
             (depth_ == 7 && path_[4] == T::kIs && path_[5] == T::kR && path_[6] == T::kT)) {
    into_ = &inline_;
  }
}

}  // namespace tv
