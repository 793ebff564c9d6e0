#pragma once

// The typed value of one worksheet cell, and its text form.

#include <compare>
#include <string>
#include <variant>

namespace tv {

// No value stored: an absent cell, a cell with only formatting.
struct Empty {
  friend bool operator==(const Empty&, const Empty&) = default;
};

// A number stored without fraction or exponent, every digit kept.
// `digits` is canonical: an optional "-", then digits without leading zeros
// ("0" for zero, never "-0"). No "+".
struct WholeNumber {
  std::string digits;
  friend bool operator==(const WholeNumber&, const WholeNumber&) = default;
};

// A number stored with a fraction or an exponent ("7.0", "1E+16").
struct FractionalNumber {
  double value;
  friend bool operator==(const FractionalNumber&, const FractionalNumber&) = default;
};

// A shared, inline or formula string, or an error value ("#N/A"). UTF-8.
struct Text {
  std::string text;
  friend bool operator==(const Text&, const Text&) = default;
};

// A calendar date and time, rounded to the second.
struct DateTime {
  int year = 1900;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

struct TruthValue {
  bool value;
  friend bool operator==(const TruthValue&, const TruthValue&) = default;
};

// Empty first, so a default-constructed CellValue is empty.
using CellValue = std::variant<Empty, WholeNumber, FractionalNumber, Text, DateTime, TruthValue>;

inline bool isEmpty(const CellValue& v) { return std::holds_alternative<Empty>(v); }

// The text form of a value wherever it goes into the document or a file name:
//   empty       ""
//   text        the text unchanged
//   whole       its digits, "-" in front when negative
//   fractional  shortest round-trip digits; plain (12.5, 3.0) for decimal
//               exponents -4..15, else exponent form (1e+16, 1.5e-05)
//   date-time   "YYYY-MM-DD" at midnight, else "YYYY-MM-DDTHH:MM:SS"
//   truth       "TRUE" or "FALSE"
std::string cellText(const CellValue& v);

}  // namespace tv
