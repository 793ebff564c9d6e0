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

SheetScanner::Progress SheetScanner::run() {
  for (;;) {
    const XmlScanner::Token& token = scanner_.next(sheet_.keepsText());
    SheetCells::Event event = SheetCells::Event::kNone;
    switch (token.kind) {
      case XmlScanner::Kind::kStart:
      case XmlScanner::Kind::kLeaf: {
        const SheetCells::Tag tag = SheetCells::tagOf(token.ns == XmlNamespace::kMain, token.local);
        SheetCells::Attributes attributes;
        if (SheetCells::readsAttributes(tag) && !takeAttributes(token.attributes, attributes)) {
          return Progress::kHandOver;
        }
        event = sheet_.start(tag, attributes);
        if (token.kind == XmlScanner::Kind::kLeaf) {
          if (event == SheetCells::Event::kNone && !token.text.empty()) {
            event = sheet_.characters(token.text);
          }
          if (event == SheetCells::Event::kNone) event = sheet_.end();
        }
        break;
      }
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
    if (event == SheetCells::Event::kRowReady) return Progress::kRowReady;
    if (event == SheetCells::Event::kFailed) return Progress::kHandOver;
  }
}

}  // namespace tv
