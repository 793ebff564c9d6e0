/*
 * Turns references such as "B12" into column and row numbers and back, both counted from 1. Column
 * letters are base-26 digits running from 1 to 26, with no zero. Parsing reports a bad column or
 * row as a Problem; writing only asserts the column.
 */
#include "conversion/xlsx/cell_reference.h"

#include <cassert>
#include <string>

#include "conversion/xlsx/number_text.h"
#include "conversion/xlsx/workbook.h"

namespace tv {

ParsedReference parseCellReference(std::string_view text) {
  using Problem = ParsedReference::Problem;
  std::size_t letters = 0;
  std::uint32_t column = 0;
  while (letters < text.size()) {
    char c = text[letters];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    // Letters past the fourth are counted but not added, so a long run cannot overflow `column`.
    if (letters < 4) column = column * 26 + static_cast<std::uint32_t>(c - 'A' + 1);
    ++letters;
  }
  const std::string_view digits = text.substr(letters);
  if (letters == 0 || digits.empty()) return {Problem::kMalformed, {}};
  for (char c : digits) {
    if (c < '0' || c > '9') return {Problem::kMalformed, {}};
  }
  if (letters > 3 || column > kMaxColumn) return {Problem::kColumnTooFar, {}};
  const std::optional<std::uint64_t> row = parseUnsigned(digits, kMaxRow);
  if (!row || *row == 0) return {Problem::kRowOutOfRange, {}};
  return {Problem::kNone, {column, static_cast<std::uint32_t>(*row)}};
}

void appendColumnName(std::uint32_t column, std::string& out) {
  assert(column >= 1 && column <= kMaxColumn);
  char letters[3];
  int count = 0;
  while (column > 0) {
    // Less 1 because no letter stands for zero: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A";
    // reversed, "AB".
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
