#pragma once

// The worksheet part's rows, as Expat hands out its events. The reader
// suspends the parse after each row with read cells, so rows are taken one at
// a time and memory does not grow with the sheet.

#include <cstdint>
#include <deque>

#include "xlsx/sheet_cells.h"
#include "xlsx/xml_stream.h"

namespace tv {

class SheetReader : public XmlHandler {
 public:
  // REQUIRES: `cells` outlives the reader.
  explicit SheetReader(SheetCells& cells) : cells_(cells) {}

  void startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) override;
  void endElement(XmlStream& stream, XmlName name) override;
  void characters(XmlStream& stream, std::string_view text) override;

 private:
  void settle(XmlStream& stream, SheetCells::Event event);

  SheetCells& cells_;
};

}  // namespace tv
