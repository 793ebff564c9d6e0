/*
 * Turns a cell's typed value into text by visiting the variant with TextOf. Whole numbers and
 * texts come out as stored, fractional numbers are laid out from the digits std::to_chars finds,
 * and dates from their fields. A type added to CellValue needs an overload in TextOf too.
 */
#include "xlsx/cell_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace tv {
namespace {

// Shortest round-trip digits of a finite double, laid out plainly for decimal
// exponents -4..15 ("12.5", "3.0", "0.0001") and in exponent form otherwise
// ("1e+16", "1.5e-05").
std::string fractionalText(double value) {
  // NaN and the infinities are written without an exponent, which the steps below rely on finding.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  (void)ec;  // 64 bytes always hold the shortest form of a double
  const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));

  const std::size_t e = scientific.find('e');
  std::string_view mantissa = scientific.substr(0, e);
  int exponent = 0;
  // std::from_chars reads a "-" but refuses a "+", so only the "+" is stepped over.
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                  scientific.data() + scientific.size(), exponent);
  if (exponent < -4 || exponent > 15) return std::string(scientific);

  std::string out;
  if (mantissa.front() == '-') {
    out += '-';
    mantissa.remove_prefix(1);
  }
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  // 0.00015 arrives as "1.5e-04": the digits are "15" and three zeros go in after the point.
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
  // 125 arrives as "1.25e+02", three digits for three integer places, and becomes "125.0"; the
  // ".0" keeps it distinct from a whole number. 1200 has digits "12" and is filled up to "1200.0".
  // 12.5 has one digit more than its two places, so the point goes inside.
  if (digits.size() <= integerDigits) {
    out += digits;
    out.append(integerDigits - digits.size(), '0');
    out += ".0";
  } else {
    out.append(digits, 0, integerDigits);
    out += '.';
    out.append(digits, integerDigits);
  }
  return out;
}

std::string dateTimeText(const DateTime& d) {
  char buffer[64];
  int length;
  if (d.hour == 0 && d.minute == 0 && d.second == 0) {
    length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  } else {
    length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month,
                           d.day, d.hour, d.minute, d.second);
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}

struct TextOf {
  std::string operator()(const Empty&) const { return {}; }
  std::string operator()(const WholeNumber& n) const { return n.digits; }
  std::string operator()(const FractionalNumber& n) const { return fractionalText(n.value); }
  std::string operator()(const Text& t) const { return t.text; }
  std::string operator()(const DateTime& d) const { return dateTimeText(d); }
  std::string operator()(const TruthValue& b) const { return b.value ? "TRUE" : "FALSE"; }
};

}  // namespace

std::string cellText(const CellValue& v) { return std::visit(TextOf{}, v); }

}  // namespace tv
