/*
 * Turns Expat's element and text events into SheetCells events, and each SheetCells answer into an
 * action on the stream: go on, suspend, or fail with the place added.
 */
#include "xlsx/sheet_reader.h"

namespace tv {

void SheetReader::settle(XmlStream& stream, SheetCells::Event event) {
  switch (event) {
    case SheetCells::Event::kNone:
      break;
    case SheetCells::Event::kRowReady:
      stream.suspend();
      break;
    case SheetCells::Event::kFailed: {
      const SheetCells::Failure& failure = cells_.failure();
      stream.fail(Error{failure.kind, failure.message, stream.where() + failure.cellSuffix});
      break;
    }
  }
}

void SheetReader::startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) {
  const bool main = name.ns == xmlns::kMain || name.ns == xmlns::kMainStrict;
  const SheetCells::Tag tag = SheetCells::tagOf(main, name.local);
  SheetCells::Attributes read;
  // Backs `read.values`, so it has to live until cells_.start() returns and is declared outside
  // the block that fills it.
  std::string_view values[3];
  if (SheetCells::readsAttributes(tag)) {
    read.values = values;
    const std::optional<std::string_view> found[3] = {attributes.find("r"), attributes.find("s"),
                                                      attributes.find("t")};
    for (unsigned i = 0; i < 3; ++i) {
      if (!found[i]) continue;
      // Bit i marks values[i] as set: with only r and t present the mask is 1 + 4 = 5, and
      // values[1] is not to be read.
      read.present |= 1u << i;
      values[i] = *found[i];
    }
  }
  settle(stream, cells_.start(tag, read));
}

void SheetReader::endElement(XmlStream& stream, XmlName) { settle(stream, cells_.end()); }

void SheetReader::characters(XmlStream& stream, std::string_view text) {
  settle(stream, cells_.characters(text));
}

}  // namespace tv
