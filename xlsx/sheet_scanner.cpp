#include "xlsx/sheet_scanner.h"

#include <optional>

#include "xlsx/xml_stream.h"

namespace tv {

SheetScanner::SheetScanner(PartReader part, SheetCells& cells, std::size_t chunkSize)
    : part_(std::move(part)), sheet_(cells), tokenizer_(part_, chunkSize) {
  tokenizer_.nameNamespace(xmlns::kMain, kMain);
  tokenizer_.nameNamespace(xmlns::kMainStrict, kMain);
  // In the order of Read.
  tokenizer_.readAttribute("r");
  tokenizer_.readAttribute("s");
  tokenizer_.readAttribute("t");
}

bool SheetScanner::take(const XmlTokenizer::Token& from, SheetCells::Tag tag,
                        SheetCells::Attributes& to) {
  if (!SheetCells::readsAttributes(tag) || from.present == 0) return true;
  if ((from.present & ~from.plain) != 0) return false;
  // The tokenizer's values, in the order of SheetCells::Attributes::Index.
  to = {from.present, from.values.data()};
  return true;
}

void SheetScanner::noteNumber(SheetCells::Tag tag, const XmlTokenizer::Token& element) {
  const std::optional<std::string_view> r = element.attribute(kR);
  if (r && !element.isPlain(kR)) {
    capturing_ = false;  // not written as Expat reports it
    return;
  }
  if (!r || r->empty()) {
    // A row without its number written is no template.
    if (tag == SheetCells::Tag::kRow) capturing_ = false;
    return;
  }
  // A cell's number follows its column's letters.
  std::size_t letters = 0;
  while (letters < r->size() && ((*r)[letters] < '0' || (*r)[letters] > '9')) ++letters;
  holes_.push_back(tokenizer_.positionOf(r->substr(letters)));
}

void SheetScanner::noteStart(SheetCells::Tag tag, const XmlTokenizer::Token& element) {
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
  const std::optional<std::string_view> bytes = tokenizer_.since(captureFrom_);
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
    switch (template_.match(tokenizer_.ahead(), length, number)) {
      case RowTemplate::Match::kRow:
        if (!sheet_.repeatRow(number)) return;
        tokenizer_.skip(length);
        break;
      case RowTemplate::Match::kMore:
        if (!tokenizer_.more()) return;
        break;
      case RowTemplate::Match::kNo:
        return;
    }
  }
}

void SheetScanner::notePassingOver() {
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
    captureFrom_ = tokenizer_.position();
    holes_.clear();
  }
}

TokenFlow SheetScanner::start(const XmlTokenizer::Token& token) {
  const SheetCells::Tag tag = SheetCells::tagOf(token.ns == kMain, token.local);
  SheetCells::Attributes attributes;
  if (!take(token, tag, attributes)) return after(SheetCells::Event::kFailed);
  if (capturing_) noteStart(tag, token);
  return after(sheet_.start(tag, attributes));
}

TokenFlow SheetScanner::leaf(const XmlTokenizer::Token& token) {
  SheetCells::Leaf leaf{SheetCells::tagOf(token.ns == kMain, token.local), {}, token.text};
  if (!take(token, leaf.tag, leaf.attributes)) return after(SheetCells::Event::kFailed);
  if (capturing_) noteStart(leaf.tag, token);
  return after(sheet_.element(leaf));
}

SheetScanner::Progress SheetScanner::run() {
  switch (forEachToken(tokenizer_, *this)) {
    case TokensEnd::kStopped:
      return stopped_;
    case TokensEnd::kDone:
      // A part that is not a worksheet is refused as Expat's reading words it.
      return sheet_.sawWorksheet() ? Progress::kFinished : Progress::kHandOver;
    case TokensEnd::kUnsure:
      break;
  }
  return Progress::kHandOver;
}

}  // namespace tv
