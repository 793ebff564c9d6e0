/*
 * Checks a number's text against the grammar by hand and leaves only the conversion to double to
 * std::from_chars. A point or an exponent makes the value a FractionalNumber; without either the
 * digits are kept as text, so a whole number of any length loses nothing and its double is only an
 * approximation. The sign is split off first and applied separately to the digits and the double.
 */
#include "xlsx/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tv {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `lower` must already be in lower case; only the letters A to Z of `text` are folded.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

}  // namespace

ParsedNumber parseNumberText(std::string_view text) {
  using Problem = ParsedNumber::Problem;
  std::string_view unsignedPart = text;
  bool negative = false;
  if (!unsignedPart.empty() && (unsignedPart[0] == '+' || unsignedPart[0] == '-')) {
    negative = unsignedPart[0] == '-';
    unsignedPart.remove_prefix(1);
  }

  // The words are matched before the grammar, which would refuse them as malformed.
  if (equalsIgnoringCase(unsignedPart, "inf") || equalsIgnoringCase(unsignedPart, "infinity")) {
    const double value = negative ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
    return {Problem::kNone, FractionalNumber{value}, value};
  }
  if (equalsIgnoringCase(unsignedPart, "nan")) {
    const double value = std::numeric_limits<double>::quiet_NaN();
    return {Problem::kNone, FractionalNumber{value}, value};
  }

  // sign? (digits ("." digits?)? | "." digits) ([eE] sign? digits)?
  const std::size_t integerEnd = skipDigits(unsignedPart, 0);
  std::size_t at = integerEnd;
  bool fractional = false;
  std::size_t fractionDigits = 0;
  if (at < unsignedPart.size() && unsignedPart[at] == '.') {
    // The point alone decides, so "7." is fractional just as "7.0" is.
    fractional = true;
    const std::size_t fractionEnd = skipDigits(unsignedPart, at + 1);
    fractionDigits = fractionEnd - (at + 1);
    at = fractionEnd;
  }
  // At least one digit is needed on either side of the point: an empty text, a lone sign, "." and
  // ".e5" all end here.
  if (integerEnd == 0 && fractionDigits == 0) return {Problem::kMalformed, Empty{}, 0};
  if (at < unsignedPart.size() && (unsignedPart[at] == 'e' || unsignedPart[at] == 'E')) {
    fractional = true;
    ++at;
    if (at < unsignedPart.size() && (unsignedPart[at] == '+' || unsignedPart[at] == '-')) ++at;
    const std::size_t exponentEnd = skipDigits(unsignedPart, at);
    // An exponent needs digits of its own, so "1e" and "1e+" are refused.
    if (exponentEnd == at) return {Problem::kMalformed, Empty{}, 0};
    at = exponentEnd;
  }
  if (at != unsignedPart.size()) return {Problem::kMalformed, Empty{}, 0};

  // std::from_chars takes no "+"; the sign is put back by hand.
  double magnitude = 0;
  const auto [end, ec] =
      std::from_chars(unsignedPart.data(), unsignedPart.data() + unsignedPart.size(), magnitude);
  const double value = negative ? -magnitude : magnitude;

  if (fractional) {
    if (ec != std::errc() || end != unsignedPart.data() + unsignedPart.size()) {
      return {Problem::kOutOfRange, Empty{}, 0};
    }
    return {Problem::kNone, FractionalNumber{value}, value};
  }

  std::size_t firstSignificant = 0;
  // The bound leaves the last digit standing, so "000" becomes "0" and "007" becomes "7".
  while (firstSignificant + 1 < unsignedPart.size() && unsignedPart[firstSignificant] == '0') {
    ++firstSignificant;
  }
  std::string digits(unsignedPart.substr(firstSignificant));
  // Zero takes no sign, which keeps "-0" and "0" equal as WholeNumbers.
  if (negative && digits != "0") digits.insert(digits.begin(), '-');
  // Digits alone can fail to convert only by being too large, so the approximation becomes
  // infinite with the number's sign, while the digits stay exact.
  const double approximate = ec == std::errc() ? value
                             : negative        ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
  return {Problem::kNone, WholeNumber{std::move(digits)}, approximate};
}

}  // namespace tv
