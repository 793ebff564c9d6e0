#pragma once

// The worksheet part's rows on the fast path: the XmlScanner's tokens, and a
// row's cells read whole, fed to SheetCells as the same events Expat gives
// (the differential fuzz target holds them to Expat's). Whatever the scanner is not sure of, and
// whatever SheetCells refuses, ends the fast path with kHandOver: the caller then reads the part
// again with Expat from its start (sheet_reader.h), leaving out the rows already handed out, so
// that what the caller sees is what Expat alone gives.
//
// Where SheetCells passes over empty rows, a row passed over becomes a
// template (row_template.h), and the rows after it that repeat it but for
// their number are passed over by their bytes: they hold the same elements
// and attributes, so the scanner and SheetCells would judge them as they
// judged the template.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "xlsx/row_template.h"
#include "xlsx/sheet_cells.h"
#include "xlsx/xlsx_package.h"
#include "xlsx/xml_scanner.h"

namespace tv {

class SheetScanner {
 public:
  enum class Progress {
    kRowReady,  // cells.ready() holds a row
    kFinished,  // the part is read to its end
    kHandOver,  // from here on Expat reads the part; every later call returns it too
  };

  // REQUIRES: `cells` outlives the scanner.
  SheetScanner(PartReader part, SheetCells& cells, std::size_t chunkSize)
      : part_(std::move(part)), sheet_(cells), scanner_(part_, chunkSize) {}
  SheetScanner(const SheetScanner&) = delete;
  SheetScanner& operator=(const SheetScanner&) = delete;

  // Reads on until a row is ready, the part ends, or Expat must take over.
  Progress run();

 private:
  static bool take(const XmlScanner::Leaf& from, SheetCells::Leaf& to);
  bool give(const XmlScanner::Leaf& element, std::span<const XmlScanner::Leaf> children,
            SheetCells::Event& event);

  // Rows like the template, passed over as long as they come.
  void repeatRows();
  // Where the row that may become the template has its number: `element`,
  // about to start, is that row or a cell in it.
  void noteStart(SheetCells::Tag tag, const XmlScanner::Leaf& element);
  void noteNumber(SheetCells::Tag tag, const XmlScanner::Leaf& element);
  void finishCapture();

  PartReader part_;
  SheetCells& sheet_;
  XmlScanner scanner_;
  std::array<SheetCells::Leaf, XmlScanner::kMaxChildren> children_;

  // The last row completed, when it was passed over and its bytes are known.
  RowTemplate template_;
  // The row read now, to become the template once passed over.
  bool capturing_ = false;
  std::uint64_t captureFrom_ = 0;     // where it starts in the part
  std::vector<std::uint64_t> holes_;  // where its number stands in the part
  std::vector<std::size_t> offsets_;  // the same, from captureFrom_
};

}  // namespace tv
