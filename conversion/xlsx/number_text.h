#pragma once

// Numbers as a worksheet stores them in text.

#include <cstdint>
#include <optional>
#include <string_view>

#include "conversion/xlsx/cell_value.h"

namespace tv {

// A decimal count without sign, such as a row number or an index: digits
// only, at most `max`. std::nullopt for anything else, however long.
std::optional<std::uint64_t> parseUnsigned(std::string_view text, std::uint64_t max);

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
