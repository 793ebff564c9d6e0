/*
 * Converts between a cell's name and its 1-based column and row. Column letters are digits of a
 * base 26 without a zero (A is 1, Z is 26, AA is 27): parsing builds the number from the left,
 * naming takes it apart from the right. The parser scans the whole text before it checks ranges,
 * so kMalformed wins over a position that is too far.
 */
#include "xlsx/cell_reference.h"

#include <cassert>

namespace tv {

ParsedReference parseCellReference(std::string_view text) {
  using Problem = ParsedReference::Problem;
  std::size_t i = 0;
  std::uint32_t column = 0;  // meaningless beyond three letters, which are refused
  for (; i < text.size(); ++i) {
    // Folding the case bit maps exactly A-Z and a-z onto 0 to 25.
    const unsigned letter = (static_cast<unsigned char>(text[i]) | 0x20u) - unsigned{'a'};
    if (letter >= 26) break;
    column = column * 26 + letter + 1;
  }
  const std::size_t letters = i;
  std::uint32_t row = 0;  // stops growing above kMaxRow
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit > 9) return {Problem::kMalformed, {}};
    // Without the stop, a long run of digits could wrap round to a valid row.
    row = row > kMaxRow ? row : row * 10 + digit;
  }
  if (letters == 0 || letters == text.size()) return {Problem::kMalformed, {}};
  if (letters > 3 || column > kMaxColumn) return {Problem::kColumnTooFar, {}};
  if (row == 0 || row > kMaxRow) return {Problem::kRowOutOfRange, {}};
  return {Problem::kNone, {column, row}};
}

void appendColumnName(std::uint32_t column, std::string& out) {
  assert(column >= 1 && column <= kMaxColumn);
  char letters[3];
  int count = 0;
  while (column > 0) {
    // Taking one off first makes up for the missing zero: 28 gives 1, "B", and leaves 1, which
    // gives "A"; the letters come out last first.
    const std::uint32_t digit = (column - 1) % 26;
    letters[count++] = static_cast<char>('A' + digit);
    column = (column - 1) / 26;
  }
  while (count > 0) out += letters[--count];
}

std::string cellReference(std::uint32_t column, std::uint32_t row) {
  std::string out;
  appendColumnName(column, out);
  out += std::to_string(row);
  return out;
}

}  // namespace tv
