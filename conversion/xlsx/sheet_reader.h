#pragma once

// The worksheet part's rows, as Expat hands out its events. The reader
// suspends the parse after each row with cells, so rows are taken one at a
// time and memory does not grow with the sheet.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "conversion/xlsx/date_serial.h"
#include "conversion/xlsx/shared_strings.h"
#include "conversion/xlsx/styles.h"
#include "conversion/xlsx/workbook.h"
#include "conversion/xlsx/xml_stream.h"

namespace tv {

class SheetReader : public XmlHandler {
 public:
  // REQUIRES: `strings` and `styles` outlive the reader.
  SheetReader(const SharedStrings& strings, const Styles& styles, DateSystem dateSystem,
              std::size_t maxCellText)
      : strings_(strings), styles_(styles), dateSystem_(dateSystem), maxCellText_(maxCellText) {}

  void startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) override;
  void endElement(XmlStream& stream, XmlName name) override;
  void characters(XmlStream& stream, std::string_view text) override;

  // Rows completed and not yet taken, in sheet order.
  std::deque<Row>& ready() { return ready_; }
  // The highest row number holding a <c> so far.
  std::uint32_t lastRow() const { return lastRow_; }
  // Whether the part's root element is <worksheet>.
  bool sawWorksheet() const { return path_[0] == Tag::kWorksheet && sawRoot_; }

 private:
  enum class Tag { kOther, kWorksheet, kSheetData, kRow, kC, kV, kF, kIs, kR, kT };
  enum class Kind {
    kNumber,
    kSharedString,
    kInlineString,
    kFormulaString,
    kBoolean,
    kError,
    kDate
  };

  static Tag tagOf(XmlName name);
  bool inPath(std::initializer_list<Tag> tags) const;

  void startRow(XmlStream& stream, const XmlAttributes& attributes);
  void startCell(XmlStream& stream, const XmlAttributes& attributes);
  void finishCell(XmlStream& stream);
  void finishRow(XmlStream& stream);
  // Fails the parse with a kDamaged error at the current line.
  void failHere(XmlStream& stream, const std::string& message);
  // Fails the parse with a kDamaged error naming the current line and cell.
  void failCell(XmlStream& stream, const std::string& message);
  void readNumber(XmlStream& stream, Cell& cell);

  const SharedStrings& strings_;
  const Styles& styles_;
  DateSystem dateSystem_;
  std::size_t maxCellText_;

  std::array<Tag, 8> path_{};  // the open elements, outermost first
  std::size_t depth_ = 0;
  bool sawRoot_ = false;

  std::uint32_t previousRow_ = 0;  // the last <row>'s number, with or without cells
  std::uint32_t lastRow_ = 0;
  Row row_;
  bool rowOpen_ = false;

  // The open cell.
  std::uint32_t previousColumn_ = 0;
  std::uint32_t column_ = 0;
  std::uint64_t style_ = 0;
  Kind kind_ = Kind::kNumber;
  bool cellOpen_ = false;
  bool hasValue_ = false;    // a <v> was seen
  bool hasInline_ = false;   // an <is> was seen
  bool hasFormula_ = false;  // an <f> was seen
  std::string value_;        // the text of <v>
  std::string inline_;       // the text of <is>, runs joined

  std::deque<Row> ready_;
};

}  // namespace tv
