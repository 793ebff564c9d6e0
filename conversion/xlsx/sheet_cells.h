#pragma once

// The worksheet part's rows and cells, built from its elements as they come,
// whichever parser reads them: Expat (sheet_reader.h) or the fast scanner
// (sheet_scanner.h). Both feed the same events here, so both read the same
// rows, decode the same cells and refuse the same things.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/result.h"
#include "conversion/xlsx/date_serial.h"
#include "conversion/xlsx/shared_strings.h"
#include "conversion/xlsx/styles.h"
#include "conversion/xlsx/workbook.h"

namespace tv {

class SheetCells {
 public:
  // The elements that matter, in the worksheet markup namespace.
  enum class Tag { kOther, kWorksheet, kSheetData, kRow, kC, kV, kF, kIs, kR, kT };
  static Tag tagOf(bool inMainNamespace, std::string_view local);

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

  // An element starts. `Attributes` has find(local) giving the value of an
  // attribute without namespace, as the parser reports it.
  template <class Attributes>
  Event start(Tag tag, const Attributes& attributes);
  // The innermost open element ends.
  Event end();
  // A whole cell without prefixes: <c> with attributes `attributes`, and
  // either no content or one <v> holding `text` and nothing else. The same
  // as the events of its elements and text, in one call.
  template <class Attributes>
  Event simpleCell(const Attributes& attributes, bool hasValue, std::string_view text);
  // Whether character data at this point is kept: a read cell's value or
  // inline text. Elsewhere it may be left out of characters().
  bool keepsText() const { return into_ != nullptr; }
  // Character data, possibly in several pieces for one text.
  Event characters(std::string_view text);

  const Failure& failure() const { return failure_; }
  // Rows completed and not yet taken, in sheet order.
  std::deque<Row>& ready() { return ready_; }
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

  bool inPath(std::initializer_list<Tag> tags) const;
  Event startRow(std::optional<std::string_view> r);
  Event startCell(std::optional<std::string_view> r, std::optional<std::string_view> type,
                  std::optional<std::string_view> style);
  // A cell in a row in its commonest form, taken whole when nothing about
  // it needs more than a glance; false (nothing changed) otherwise.
  bool commonCell(std::optional<std::string_view> r, std::optional<std::string_view> type,
                  std::optional<std::string_view> style, bool hasValue, std::string_view text);
  Event finishCell();
  Event finishRow();
  void updateInto();
  Event fail(std::string message);
  Event failCell(std::string message);
  bool readNumber(Cell& cell);
  bool reads(std::uint32_t column) const;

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

  std::deque<Row> ready_;
  Failure failure_;
};

template <class Attributes>
SheetCells::Event SheetCells::start(Tag tag, const Attributes& attributes) {
  if (depth_ < path_.size()) path_[depth_] = tag;
  if (depth_ == 0) sawRoot_ = true;
  ++depth_;

  using T = Tag;
  Event event = Event::kNone;
  if (inPath({T::kWorksheet, T::kSheetData, T::kRow})) {
    event = startRow(attributes.find("r"));
  } else if (inPath({T::kWorksheet, T::kSheetData, T::kRow, T::kC})) {
    if (!rowOpen_) return Event::kNone;
    event = startCell(attributes.find("r"), attributes.find("t"), attributes.find("s"));
  } else if ((tag == T::kRow || tag == T::kC) && depth_ > 2 && path_[0] == T::kWorksheet &&
             path_[1] == T::kSheetData) {
    // A cell outside its row, or a row inside one: skipping it would lose values.
    return fail(std::string(tag == T::kRow ? "a row" : "a cell") + " out of place");
  } else if (cellOpen_ && depth_ == 5) {
    if (tag == T::kV) hasValue_ = true;
    if (tag == T::kF) hasFormula_ = true;
    if (tag == T::kIs) hasInline_ = true;
  }
  updateInto();
  return event;
}

template <class Attributes>
SheetCells::Event SheetCells::simpleCell(const Attributes& attributes, bool hasValue,
                                         std::string_view text) {
  using T = Tag;
  if (!rowOpen_ || depth_ != 3 || path_[0] != T::kWorksheet || path_[1] != T::kSheetData ||
      path_[2] != T::kRow) {
    Event event = start(T::kC, attributes);
    if (event == Event::kNone && hasValue) {
      struct None {
        std::optional<std::string_view> find(std::string_view) const { return std::nullopt; }
      };
      event = start(T::kV, None{});
      if (event == Event::kNone && !text.empty()) event = characters(text);
      if (event == Event::kNone) event = end();
    }
    return event == Event::kNone ? end() : event;
  }
  // In a row: as start(), characters() and end() would go, without the path checks.
  path_[3] = T::kC;
  if (hasValue) path_[4] = T::kV;
  const std::optional<std::string_view> r = attributes.find("r");
  const std::optional<std::string_view> t = attributes.find("t");
  const std::optional<std::string_view> s = attributes.find("s");
  if (commonCell(r, t, s, hasValue, text)) return Event::kNone;
  Event event = startCell(r, t, s);
  if (event != Event::kNone) return event;
  if (cellRead_ && hasValue) {
    hasValue_ = true;
    depth_ = 5;
    into_ = &value_;
    event = characters(text);
    into_ = nullptr;
    depth_ = 3;
    if (event != Event::kNone) return event;
  }
  return finishCell();
}

}  // namespace tv
