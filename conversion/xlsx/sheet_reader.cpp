/*
 * Builds typed rows from a worksheet's parser events. Start tags open a row or cell and check its
 * position, character data gathers in the open cell's buffers, and the end of <c> converts that
 * text according to the cell's type, style and date system. The path of open elements decides
 * which events matter. A finished row with cells joins the ready queue and suspends the parse,
 * while a refused value fails the stream with its place.
 */
#include "conversion/xlsx/sheet_reader.h"

#include <algorithm>
#include <limits>

#include "conversion/xlsx/cell_reference.h"
#include "conversion/xlsx/escaped_text.h"
#include "conversion/xlsx/number_text.h"

namespace tv {
namespace {

// A bad value quoted for an error: enough to recognise it, never a whole huge
// one, and never cut inside a UTF-8 character.
std::string shown(std::string_view text) {
  // With 39 ASCII letters followed by a two-byte character, byte 40 is a continuation byte, so the
  // cut moves back to 39 and drops that character whole.
  std::size_t length = std::min<std::size_t>(text.size(), 40);
  while (length < text.size() && length > 0 && (text[length] & 0xC0) == 0x80) --length;
  std::string out = "\"";
  out.append(text.substr(0, length));
  if (length < text.size()) out += "...";
  out += '"';
  return out;
}

}  // namespace

SheetReader::Tag SheetReader::tagOf(XmlName name) {
  // Transitional and strict markup give the same tags. An element of another namespace becomes
  // kOther, yet still takes up a level of the path.
  if (name.ns != xmlns::kMain && name.ns != xmlns::kMainStrict) return Tag::kOther;
  const std::string_view l = name.local;
  if (l == "c") return Tag::kC;
  if (l == "v") return Tag::kV;
  if (l == "row") return Tag::kRow;
  if (l == "f") return Tag::kF;
  if (l == "is") return Tag::kIs;
  if (l == "t") return Tag::kT;
  if (l == "r") return Tag::kR;
  if (l == "sheetData") return Tag::kSheetData;
  if (l == "worksheet") return Tag::kWorksheet;
  return Tag::kOther;
}

// Whether the open elements are exactly `tags`, outermost first.
bool SheetReader::inPath(std::initializer_list<Tag> tags) const {
  // Closed elements leave their tags behind in path_, so the depth must match before the entries
  // mean anything.
  if (depth_ != tags.size()) return false;
  std::size_t i = 0;
  for (Tag tag : tags) {
    if (path_[i++] != tag) return false;
  }
  return true;
}

void SheetReader::startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) {
  const Tag tag = tagOf(name);
  // Deeper levels are counted but not stored; the deepest path examined here has seven levels,
  // within the eight kept.
  if (depth_ < path_.size()) path_[depth_] = tag;
  if (depth_ == 0) sawRoot_ = true;
  ++depth_;

  using T = Tag;
  if (inPath({T::kWorksheet, T::kSheetData, T::kRow})) {
    startRow(stream, attributes);
  } else if (inPath({T::kWorksheet, T::kSheetData, T::kRow, T::kC})) {
    startCell(stream, attributes);
  } else if ((tag == T::kRow || tag == T::kC) && depth_ > 2 && path_[0] == T::kWorksheet &&
             path_[1] == T::kSheetData) {
    // A cell outside its row, or a row inside one: skipping it would lose values.
    failHere(stream, std::string(tag == T::kRow ? "a row" : "a cell") + " out of place");
  } else if (cellOpen_ && depth_ == 5) {
    // depth_ already includes this element, so 5 means a direct child of <c>. Seeing the tag is
    // noted apart from its text, since <v/> brings no character data.
    if (tag == T::kV) hasValue_ = true;
    if (tag == T::kF) hasFormula_ = true;
    if (tag == T::kIs) hasInline_ = true;
  }
}

void SheetReader::endElement(XmlStream& stream, XmlName) {
  using T = Tag;
  // The cell or row is finished while its own tag is still on the path; lowering depth_ first
  // would make neither test match.
  if (cellOpen_ && inPath({T::kWorksheet, T::kSheetData, T::kRow, T::kC})) {
    finishCell(stream);
  } else if (rowOpen_ && inPath({T::kWorksheet, T::kSheetData, T::kRow})) {
    finishRow(stream);
  }
  --depth_;
}

void SheetReader::characters(XmlStream& stream, std::string_view text) {
  if (!cellOpen_) return;
  using T = Tag;
  std::string* into = nullptr;
  // A value's text sits directly in <v>, inline text in <is><t> or <is><r><t>. Formula text finds
  // no target and is dropped.
  if (depth_ == 5 && path_[4] == T::kV) {
    into = &value_;
  } else if ((depth_ == 6 && path_[4] == T::kIs && path_[5] == T::kT) ||
             (depth_ == 7 && path_[4] == T::kIs && path_[5] == T::kR && path_[6] == T::kT)) {
    into = &inline_;
  }
  if (into == nullptr) return;
  // Each append passes this test, so the buffer never exceeds the limit and the subtraction cannot
  // wrap. With a limit of 10 and 7 bytes held, a piece of 4 is refused because 4 > 3. The limit
  // counts bytes as stored, before unescaping.
  if (text.size() > maxCellText_ - into->size()) {
    stream.fail(Error{Error::Kind::kLimit,
                      "the cell's text is longer than " + std::to_string(maxCellText_) + " bytes",
                      stream.where() + ", cell " + cellReference(column_, row_.number)});
    return;
  }
  into->append(text);
}

void SheetReader::startRow(XmlStream& stream, const XmlAttributes& attributes) {
  std::uint32_t number;
  if (const auto r = attributes.find("r")) {
    const auto parsed = parseUnsigned(*r, kMaxRow);
    // The bound given to parseUnsigned() is an upper one, so zero needs its own test.
    if (!parsed || *parsed == 0) {
      failHere(stream,
               "row number " + shown(*r) + " is not a number from 1 to " + std::to_string(kMaxRow));
      return;
    }
    number = static_cast<std::uint32_t>(*parsed);
  } else {
    if (previousRow_ == kMaxRow) {
      failHere(stream, "a row without number follows row " + std::to_string(kMaxRow));
      return;
    }
    // A row without a number follows the one before it, even if that one had no cells: after row 7
    // comes 8, and the first row of a sheet is 1.
    number = previousRow_ + 1;
  }
  // Numbers must rise strictly, so a repeated row is refused while gaps are allowed.
  if (number <= previousRow_) {
    failHere(stream,
             "row " + std::to_string(number) + " comes after row " + std::to_string(previousRow_));
    return;
  }
  previousRow_ = number;
  row_.number = number;
  // A preceding row without cells was not moved out by finishRow(), so row_ is reused and has to
  // be reset here.
  row_.cells.clear();
  previousColumn_ = 0;
  rowOpen_ = true;
}

void SheetReader::startCell(XmlStream& stream, const XmlAttributes& attributes) {
  // A row that startRow() refused stays closed, and its cells are passed over.
  if (!rowOpen_) return;
  const auto r = attributes.find("r");
  if (r) {
    using Problem = ParsedReference::Problem;
    const ParsedReference parsed = parseCellReference(*r);
    switch (parsed.problem) {
      case Problem::kNone:
        break;
      case Problem::kMalformed:
        failHere(stream, "cell reference " + shown(*r) + " does not parse");
        return;
      case Problem::kColumnTooFar:
        failHere(stream, "cell reference " + shown(*r) + " lies beyond column XFD");
        return;
      case Problem::kRowOutOfRange:
        failHere(stream, "cell reference " + shown(*r) + " has a row outside 1 to " +
                             std::to_string(kMaxRow));
        return;
    }
    // The reference repeats the row number, and the two must agree: B7 inside row 6 is refused.
    if (parsed.position.row != row_.number) {
      failHere(stream, "cell " + shown(*r) + " stands in row " + std::to_string(row_.number));
      return;
    }
    column_ = parsed.position.column;
  } else {
    if (previousColumn_ == kMaxColumn) {
      failHere(stream,
               "a cell without reference follows column XFD in row " + std::to_string(row_.number));
      return;
    }
    // Columns count from 1 and previousColumn_ is 0 at the start of a row, so a first cell without
    // reference lands in column A, and one after C lands in D.
    column_ = previousColumn_ + 1;
  }
  if (column_ <= previousColumn_) {
    failHere(stream, "cell " + cellReference(column_, row_.number) + " comes after cell " +
                         cellReference(previousColumn_, row_.number));
    return;
  }
  previousColumn_ = column_;

  // A cell without a type is a number.
  const std::string_view type = attributes.find("t").value_or("n");
  if (type == "n") {
    kind_ = Kind::kNumber;
  } else if (type == "s") {
    kind_ = Kind::kSharedString;
  } else if (type == "inlineStr") {
    kind_ = Kind::kInlineString;
  } else if (type == "str") {
    kind_ = Kind::kFormulaString;
  } else if (type == "b") {
    kind_ = Kind::kBoolean;
  } else if (type == "e") {
    kind_ = Kind::kError;
  } else if (type == "d") {
    kind_ = Kind::kDate;
  } else {
    failCell(stream, "unknown cell type " + shown(type));
    return;
  }

  // A cell without a style uses style 0. Just the form of the index is checked here; whether such
  // a style exists is asked in readNumber(), for numeric cells.
  const std::string_view style = attributes.find("s").value_or("0");
  const auto parsedStyle = parseUnsigned(style, std::numeric_limits<std::uint32_t>::max());
  if (!parsedStyle) {
    failCell(stream, "style index " + shown(style) + " is not a valid number");
    return;
  }
  style_ = *parsedStyle;

  // Set after the checks above, so a refused cell stays closed and characters() and endElement()
  // ignore it.
  cellOpen_ = true;
  hasValue_ = hasInline_ = hasFormula_ = false;
  value_.clear();
  inline_.clear();
}

void SheetReader::failHere(XmlStream& stream, const std::string& message) {
  stream.fail(Error{Error::Kind::kDamaged, message, stream.where()});
}

// Names the cell from column_ and row_.number, so it may be called once startCell() has accepted
// the position, not before.
void SheetReader::failCell(XmlStream& stream, const std::string& message) {
  stream.fail(Error{Error::Kind::kDamaged, message,
                    stream.where() + ", cell " + cellReference(column_, row_.number)});
}

void SheetReader::readNumber(XmlStream& stream, Cell& cell) {
  const ParsedNumber number = parseNumberText(value_);
  switch (number.problem) {
    case ParsedNumber::Problem::kNone:
      break;
    case ParsedNumber::Problem::kMalformed:
      failCell(stream, "number " + shown(value_) + " does not parse");
      return;
    case ParsedNumber::Problem::kOutOfRange:
      failCell(stream, "number " + shown(value_) + " is beyond what a double holds");
      return;
  }
  // An empty result means the index is not in the style table, which differs from a style that
  // exists and is not a date.
  const std::optional<bool> isDate = styles_.isDate(style_);
  if (!isDate) {
    failCell(stream, "style " + std::to_string(style_) + " does not exist (the workbook has " +
                         std::to_string(styles_.size()) + ")");
    return;
  }
  if (*isDate) {
    // A serial no date can show stays a number; the caller names the cell.
    if (const auto date = dateFromSerial(number.approximate, dateSystem_)) {
      cell.value = *date;
      return;
    }
  }
  // The date conversion above works from the approximate double; a cell that remains a number
  // keeps the parsed value instead.
  cell.value = number.value;
}

void SheetReader::finishCell(XmlStream& stream) {
  cellOpen_ = false;
  Cell cell;
  cell.column = column_;

  // <v/> stores nothing, except as a text.
  const bool stored = kind_ == Kind::kInlineString    ? hasInline_
                      : kind_ == Kind::kFormulaString ? hasValue_
                                                      : hasValue_ && !value_.empty();
  // For a formula string, <v/> is an empty text; for a number, it is no value at all. A cell
  // without a value is still added, so its row counts as one with cells, and the flag tells a
  // formula lacking its result from a blank cell.
  if (!stored) {
    cell.formulaWithoutResult = hasFormula_;
    row_.cells.push_back(std::move(cell));
    return;
  }

  switch (kind_) {
    case Kind::kNumber:
      readNumber(stream, cell);
      break;
    case Kind::kSharedString: {
      const auto index = parseUnsigned(value_, std::numeric_limits<std::uint64_t>::max());
      if (!index) {
        failCell(stream, "shared-string index " + shown(value_) + " is not a valid number");
        return;
      }
      // Indexes start at 0, so a table of 3 strings accepts 0 to 2. This test must come before
      // at() and the narrowing cast below.
      if (*index >= strings_.size()) {
        failCell(stream, "shared-string index " + std::to_string(*index) +
                             " is out of range (the table holds " +
                             std::to_string(strings_.size()) + ")");
        return;
      }
      cell.value = Text{std::string(strings_.at(static_cast<std::size_t>(*index)))};
      break;
    }
    case Kind::kInlineString: {
      std::string text;
      // Both runs and split pieces are joined by now, so an escape is seen whole.
      appendUnescaped(inline_, text);
      cell.value = Text{std::move(text)};
      break;
    }
    case Kind::kFormulaString: {
      std::string text;
      appendUnescaped(value_, text);
      cell.value = Text{std::move(text)};
      break;
    }
    case Kind::kBoolean:
      if (value_ == "1" || value_ == "true") {
        cell.value = TruthValue{true};
      } else if (value_ == "0" || value_ == "false") {
        cell.value = TruthValue{false};
      } else {
        failCell(stream, "truth value " + shown(value_) + " is neither 0 nor 1");
        return;
      }
      break;
    case Kind::kError:
      // An error value is kept as the text found in the file, without unescaping.
      cell.value = Text{value_};
      break;
    case Kind::kDate: {
      // This type holds an ISO date-time rather than a serial, so neither the style nor the date
      // system plays a part.
      const auto date = parseIsoDateTime(value_);
      if (!date) {
        failCell(stream, "date-time " + shown(value_) + " does not parse");
        return;
      }
      cell.value = *date;
      break;
    }
  }
  row_.cells.push_back(std::move(cell));
}

void SheetReader::finishRow(XmlStream& stream) {
  rowOpen_ = false;
  // A row without cells is not handed out, but previousRow_ keeps its number for the order check
  // and for numbering the next row.
  if (row_.cells.empty()) return;
  lastRow_ = row_.number;
  ready_.push_back(std::move(row_));
  // A moved-from row has no dependable contents, so a fresh one takes its place.
  row_ = Row{};
  // The row is queued before the suspension, so whoever regains control finds it in ready().
  stream.suspend();
}

}  // namespace tv
