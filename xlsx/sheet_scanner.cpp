#include "xlsx/sheet_scanner.h"

#include <optional>

namespace tv {
namespace {

// The attributes SheetCells reads, from a start tag's; false when one of
// them is not written as Expat reports it.
bool takeAttributes(std::span<const ScannedAttribute> all, SheetCells::Attributes& attributes) {
  for (const ScannedAttribute& a : all) {
    if (a.ns != XmlNamespace::kNone || a.name.size() != 1) continue;
    std::optional<std::string_view>* slot;
    switch (a.name[0]) {
      case 'r':
        slot = &attributes.r;
        break;
      case 's':
        slot = &attributes.s;
        break;
      case 't':
        slot = &attributes.t;
        break;
      default:
        continue;
    }
    if (!a.plain) return false;
    *slot = a.value;
  }
  return true;
}

// A plain attribute `r` without namespace, as SheetCells reads it; empty
// when there is none, nullopt when it is not written as Expat reports it.
std::optional<std::string_view> referenceOf(const XmlScanner::Leaf& element) {
  for (const ScannedAttribute& a : element.attributes) {
    if (a.ns == XmlNamespace::kNone && a.name == "r") {
      if (!a.plain) return std::nullopt;
      return a.value;
    }
  }
  return std::string_view();
}

}  // namespace

// An element's tag and text, and the attributes SheetCells reads; false when
// one of those is not written as Expat reports it.
bool SheetScanner::take(const XmlScanner::Leaf& from, SheetCells::Leaf& to) {
  to.tag = SheetCells::tagOf(from.ns == XmlNamespace::kMain, from.local);
  to.text = from.text;
  if (!SheetCells::readsAttributes(to.tag)) return true;
  to.attributes = {};
  return takeAttributes(from.attributes, to.attributes);
}

// An element read whole, given to SheetCells.
bool SheetScanner::give(const XmlScanner::Leaf& element, std::span<const XmlScanner::Leaf> children,
                        SheetCells::Event& event) {
  SheetCells::Leaf parent;
  if (!take(element, parent)) return false;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!take(children[i], children_[i])) return false;
  }
  event = sheet_.element(parent, {children_.data(), children.size()});
  return true;
}

void SheetScanner::noteNumber(SheetCells::Tag tag, const XmlScanner::Leaf& element) {
  const std::optional<std::string_view> r = referenceOf(element);
  if (!r || (tag == SheetCells::Tag::kRow && r->empty())) {
    capturing_ = false;  // a row without its number written is no template
    return;
  }
  if (r->empty()) return;
  // A cell's number follows its column's letters.
  std::size_t letters = 0;
  while (letters < r->size() && ((*r)[letters] < '0' || (*r)[letters] > '9')) ++letters;
  holes_.push_back(scanner_.positionOf(r->substr(letters)));
}

void SheetScanner::noteStart(SheetCells::Tag tag, const XmlScanner::Leaf& element) {
  if (sheet_.atRowStart()) {
    // Only a row may become the template.
    if (tag == SheetCells::Tag::kRow) {
      noteNumber(tag, element);
    } else {
      capturing_ = false;
    }
  } else if (tag == SheetCells::Tag::kC && sheet_.inRow()) {
    noteNumber(tag, element);
  }
}

void SheetScanner::finishCapture() {
  capturing_ = false;
  if (!sheet_.lastFinished().passedOver || holes_.empty()) return;
  const std::optional<std::string_view> bytes = scanner_.since(captureFrom_);
  if (!bytes) return;
  offsets_.clear();
  for (const std::uint64_t hole : holes_) {
    offsets_.push_back(static_cast<std::size_t>(hole - captureFrom_));
  }
  template_.assign(*bytes, offsets_);
}

void SheetScanner::repeatRows() {
  for (;;) {
    std::size_t length;
    std::uint32_t number;
    switch (template_.match(scanner_.ahead(), length, number)) {
      case RowTemplate::Match::kRow:
        if (!sheet_.repeatRow(number)) return;
        scanner_.skip(length);
        break;
      case RowTemplate::Match::kMore:
        if (!scanner_.more()) return;
        break;
      case RowTemplate::Match::kNo:
        return;
    }
  }
}

SheetScanner::Progress SheetScanner::run() {
  for (;;) {
    if (sheet_.passesOverEmptyRows()) {
      if (!sheet_.inSheetData()) {
        template_.clear();
        capturing_ = false;
      } else if (sheet_.atRowStart()) {
        if (capturing_) finishCapture();
        if (!template_.empty()) repeatRows();
        // What comes next is read element by element; a row passed over
        // becomes the template, whatever else comes leaves none.
        template_.clear();
        capturing_ = true;
        captureFrom_ = scanner_.position();
        holes_.clear();
      }
    }
    SheetCells::Event event = SheetCells::Event::kNone;
    // A row's cells come whole where they can.
    if (const XmlScanner::Element* cell = sheet_.inRow() ? scanner_.element() : nullptr) {
      if (capturing_) {
        noteStart(SheetCells::tagOf(cell->ns == XmlNamespace::kMain, cell->local), *cell);
      }
      if (!give(*cell, cell->children, event)) return Progress::kHandOver;
    } else {
      const XmlScanner::Token& token = scanner_.next(sheet_.keepsText());
      const XmlScanner::Leaf& element = token;
      switch (token.kind) {
        case XmlScanner::Kind::kStart: {
          SheetCells::Leaf start;
          if (!take(element, start)) return Progress::kHandOver;
          if (capturing_) noteStart(start.tag, element);
          event = sheet_.start(start.tag, start.attributes);
          break;
        }
        case XmlScanner::Kind::kLeaf:
          if (capturing_) {
            noteStart(SheetCells::tagOf(element.ns == XmlNamespace::kMain, element.local), element);
          }
          if (!give(element, {}, event)) return Progress::kHandOver;
          break;
        case XmlScanner::Kind::kEnd:
          event = sheet_.end();
          break;
        case XmlScanner::Kind::kText:
          event = sheet_.characters(token.text);
          break;
        case XmlScanner::Kind::kDone:
          // A part that is not a worksheet is refused as Expat's reading words it.
          return sheet_.sawWorksheet() ? Progress::kFinished : Progress::kHandOver;
        case XmlScanner::Kind::kUnsure:
          return Progress::kHandOver;
      }
    }
    if (event == SheetCells::Event::kRowReady) return Progress::kRowReady;
    if (event == SheetCells::Event::kFailed) return Progress::kHandOver;
  }
}

}  // namespace tv
