#include "xlsx/cell_reference.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <optional>

namespace tv {

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101;

// The row number written in the 4 to 8 bytes from `digits` when they are all
// decimal digits, else std::nullopt: the 8 bytes are read as one word, the
// first ones made '0' where fewer are written. REQUIRES: a little-endian machine.
std::optional<std::uint32_t> eightDigits(const char* digits, std::size_t count) {
  std::uint32_t first, last;
  std::memcpy(&first, digits, 4);
  std::memcpy(&last, digits + count - 4, 4);
  // Little-endian: the first digit in the lowest byte.
  const unsigned pad = static_cast<unsigned>(8 - count) * 8;  // 0 to 32 bits of '0's
  const std::uint64_t low =
      ((std::uint64_t{first} << pad) | (std::uint64_t{0x30303030} >> (32 - pad))) & 0xFFFFFFFF;
  std::uint64_t word = low | (std::uint64_t{last} << 32);
  // Every byte from '0' to '9': its high half 3, and still 3 with 6 added.
  const std::uint64_t high = 0xF0 * kEachByte;
  if ((word & high) != 0x30 * kEachByte || ((word + 0x06 * kEachByte) & high) != 0x30 * kEachByte) {
    return std::nullopt;
  }
  word -= 0x30 * kEachByte;
  word = word * 10 + (word >> 8);  // each pair of digits in its first byte
  // The four pairs into one number, in the high half.
  word = (((word & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32))) +
          (((word >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32)))) >>
         32;
  return static_cast<std::uint32_t>(word);
}

}  // namespace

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
  const std::size_t digits = text.size() - letters;
  std::uint32_t row = 0;  // stops growing above kMaxRow
  if (std::endian::native == std::endian::little && digits >= 4 && digits <= 8) {
    const std::optional<std::uint32_t> number = eightDigits(text.data() + letters, digits);
    if (!number) return {Problem::kMalformed, {}};
    row = *number;
  } else {
    for (; i < text.size(); ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (digit > 9) return {Problem::kMalformed, {}};
      row = row > kMaxRow ? row : row * 10 + digit;
    }
  }
  if (letters == 0 || digits == 0) return {Problem::kMalformed, {}};
  if (letters > 3 || column > kMaxColumn) return {Problem::kColumnTooFar, {}};
  if (row == 0 || row > kMaxRow) return {Problem::kRowOutOfRange, {}};
  return {Problem::kNone, {column, row}};
}

void appendColumnName(std::uint32_t column, std::string& out) {
  assert(column >= 1 && column <= kMaxColumn);
  char letters[3];
  int count = 0;
  while (column > 0) {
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
