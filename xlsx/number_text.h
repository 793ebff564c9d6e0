#pragma once

// Numbers as a worksheet stores them in text.

#include <cstdint>
#include <optional>
#include <string_view>

#include "xlsx/cell_value.h"

namespace tv {

// A decimal count without sign, such as a row number or an index: digits
// only, at most `max`. std::nullopt for anything else, however long.
inline std::optional<std::uint64_t> parseUnsigned(std::string_view text, std::uint64_t max) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  bool overflow = false;
  if (text.size() < 20) {
    for (char c : text) {
      const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
      if (digit > 9) return std::nullopt;
      value = value * 10 + digit;  // fewer than 20 digits always fit
    }
  } else {
    for (char c : text) {
      const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
      if (digit > 9) return std::nullopt;
      overflow |= __builtin_mul_overflow(value, 10, &value);
      overflow |= __builtin_add_overflow(value, digit, &value);
    }
  }
  if (overflow || value > max) return std::nullopt;
  return value;
}

struct ParsedNumber {
  enum class Problem {
    kNone,
    kMalformed,   // not a decimal number
    kOutOfRange,  // beyond what a double holds ("1e999")
  };
  Problem problem = Problem::kNone;
  // WholeNumber when the text has neither fraction nor exponent ("-007" reads
  // as -7, every digit kept), else FractionalNumber.
  CellValue value;
  // The value as a double, for date conversion; infinite for a whole number
  // too long for a double.
  double approximate = 0;
};

// Reads a number cell's text: an optional sign, digits with an optional
// fraction, an optional exponent; also "inf", "infinity" and "nan" in any case.
ParsedNumber parseNumberText(std::string_view text);

}  // namespace tv
