#pragma once

// The worksheet part's rows on the fast path: the XmlTokenizer's tokens, fed
// to SheetCells as the same events Expat gives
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
#include "xlsx/xml_tokenizer.h"

namespace tv {

class SheetScanner {
 public:
  enum class Progress {
    kRowReady,  // cells.ready() holds a row
    kFinished,  // the part is read to its end
    kHandOver,  // from here on Expat reads the part; every later call returns it too
  };

  // REQUIRES: `cells` outlives the scanner.
  SheetScanner(PartReader part, SheetCells& cells, std::size_t chunkSize);
  SheetScanner(const SheetScanner&) = delete;
  SheetScanner& operator=(const SheetScanner&) = delete;

  // Reads on until a row is ready, the part ends, or Expat must take over.
  Progress run();

  // The tokens, as forEachToken() gives them.
  TokenFlow beforeToken() {
    if (sheet_.passesOverEmptyRows()) notePassingOver();
    return TokenFlow::kGoOn;
  }
  bool keepsText() const { return sheet_.keepsText(); }
  TokenFlow start(const XmlTokenizer::Token& token);
  TokenFlow leaf(const XmlTokenizer::Token& token);
  TokenFlow end() { return after(sheet_.end()); }
  TokenFlow text(std::string_view text) { return after(sheet_.characters(text)); }

 private:
  // The namespace and the attributes SheetCells tells apart, read in the
  // order of SheetCells::Attributes::Index.
  static constexpr XmlTokenizer::NamespaceId kMain = 1;
  enum Read : std::size_t { kR, kS, kT };
  static_assert(std::size_t{kR} == SheetCells::Attributes::kR &&
                std::size_t{kS} == SheetCells::Attributes::kS &&
                std::size_t{kT} == SheetCells::Attributes::kT);

  // Whether to go on after `event`.
  TokenFlow after(SheetCells::Event event) {
    if (event == SheetCells::Event::kNone) return TokenFlow::kGoOn;
    stopped_ = event == SheetCells::Event::kRowReady ? Progress::kRowReady : Progress::kHandOver;
    return TokenFlow::kStop;
  }
  // The attributes SheetCells reads of `from`, whose tag is `tag`, as a view
  // of the token's values; false when one of them is not written as Expat
  // reports it.
  static bool take(const XmlTokenizer::Token& from, SheetCells::Tag tag,
                   SheetCells::Attributes& to);

  // Before a token, where SheetCells passes over empty rows: the rows that
  // repeat the template passed over, and the next template begun.
  void notePassingOver();
  // Rows like the template, passed over as long as they come.
  void repeatRows();
  // Where the row that may become the template has its number: `element`,
  // about to start, is that row or a cell in it.
  void noteStart(SheetCells::Tag tag, const XmlTokenizer::Token& element);
  void noteNumber(SheetCells::Tag tag, const XmlTokenizer::Token& element);
  void finishCapture();

  PartReader part_;
  SheetCells& sheet_;
  XmlTokenizer tokenizer_;
  Progress stopped_ = Progress::kHandOver;  // why the tokens stopped

  // The last row completed, when it was passed over and its bytes are known.
  RowTemplate template_;
  // The row read now, to become the template once passed over.
  bool capturing_ = false;
  std::uint64_t captureFrom_ = 0;     // where it starts in the part
  std::vector<std::uint64_t> holes_;  // where its number stands in the part
  std::vector<std::size_t> offsets_;  // the same, from captureFrom_
};

}  // namespace tv
