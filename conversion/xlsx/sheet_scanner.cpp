#include "conversion/xlsx/sheet_scanner.h"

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

SheetScanner::Progress SheetScanner::run() {
  for (;;) {
    SheetCells::Event event = SheetCells::Event::kNone;
    // A row's cells come whole where they can.
    if (const XmlScanner::Element* cell = sheet_.inRow() ? scanner_.element() : nullptr) {
      if (!give(*cell, cell->children, event)) return Progress::kHandOver;
    } else {
      const XmlScanner::Token& token = scanner_.next(sheet_.keepsText());
      const XmlScanner::Leaf& element = token;
      switch (token.kind) {
        case XmlScanner::Kind::kStart: {
          SheetCells::Leaf start;
          if (!take(element, start)) return Progress::kHandOver;
          event = sheet_.start(start.tag, start.attributes);
          break;
        }
        case XmlScanner::Kind::kLeaf:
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
