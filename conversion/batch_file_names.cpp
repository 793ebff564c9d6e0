/*
 * Builds the names of a batch's data file and go-file from the header, the run's stamp and a
 * sequence value, and works out the value that follows. Whole numbers are counted on their decimal
 * digits as text, so no integer type limits their length. The arithmetic relies on canonical
 * digits, without "+" or leading zeros, which canonicalWhole makes from typed text.
 */
#include "conversion/batch_file_names.h"

#include <cmath>
#include <cstddef>

namespace tv {
namespace {

constexpr std::size_t kSequenceWidth = 5;

bool isSignedDigits(std::string_view text) {
  std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (start == text.size()) return false;
  return text.find_first_not_of("0123456789", start) == std::string_view::npos;
}

// The canonical digits of an optional sign and digits: no "+", no leading
// zeros, "0" never negative.
std::string canonicalWhole(std::string_view text) {
  // Reads text[0] unchecked, so `text` must have passed isSignedDigits. "-007" gives "-7" and
  // "+00" gives "0".
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
  const auto first = text.find_first_not_of('0');
  if (first == std::string_view::npos) return "0";
  std::string digits(negative ? "-" : "");
  digits.append(text.substr(first));
  return digits;
}

// |digits| + 1, for digits without sign or leading zeros.
std::string incrementMagnitude(std::string digits) {
  // Carries from the last digit: 199 becomes 200, while 99 turns into 00 and gets its 1 in front
  // below.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return digits;
    }
    *it = '0';
  }
  std::string longer("1");
  longer.append(digits);
  return longer;
}

// |digits| - 1, for digits without sign or leading zeros, at least 1.
std::string decrementMagnitude(std::string digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '0') {
      --*it;
      break;
    }
    *it = '9';
  }
  // Borrowing can leave a zero in front: 100 becomes 099, then 99.
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// A canonical whole number plus one.
std::string incrementWhole(const std::string& digits) {
  // Adding one to a negative number shrinks its magnitude: -10 gives -9, and -1 gives 0 without a
  // sign.
  if (digits[0] != '-') return incrementMagnitude(digits);
  const std::string magnitude = decrementMagnitude(digits.substr(1));
  if (magnitude == "0") return magnitude;
  std::string negative("-");
  negative.append(magnitude);
  return negative;
}

}  // namespace

CellValue startingSequence(const CellValue& filenr) {
  return countsAsNothing(filenr) ? CellValue(WholeNumber{"1"}) : filenr;
}

std::string sequenceText(const CellValue& sequence) {
  std::string text = cellText(sequence);
  if (text.size() >= kSequenceWidth) return text;
  // Zeros go after the sign, which counts towards the width: "-7" becomes "-0007".
  const std::size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  text.insert(at, kSequenceWidth - text.size(), '0');
  return text;
}

std::optional<CellValue> nextSequence(const CellValue& sequence) {
  if (const auto* whole = std::get_if<WholeNumber>(&sequence)) {
    return WholeNumber{incrementWhole(whole->digits)};
  }
  if (const auto* fractional = std::get_if<FractionalNumber>(&sequence)) {
    const double next = fractional->value + 1;
    // From 2^53 on, adding 1 to a double can give the same double, which would repeat the sequence
    // forever.
    if (!std::isfinite(next) || next == fractional->value) return std::nullopt;
    return FractionalNumber{next};
  }
  if (const auto* text = std::get_if<Text>(&sequence)) {
    if (!isSignedDigits(text->text)) return std::nullopt;
    return WholeNumber{incrementWhole(canonicalWhole(text->text))};
  }
  return std::nullopt;
}

BatchFileNames batchFileNames(const HeaderFields& header, const RunStamp& stamp,
                              const CellValue& sequence) {
  const std::string shared = "DIMN." + header.IdVerzender + '.' + stamp.verzendatum() + '.' +
                             sequenceText(sequence) + '.' + header.Bestandstype + ".1";
  // The go-file's name ends one ".1" earlier than the data file's.
  return {"FI." + shared + ".1", "GO." + shared};
}

}  // namespace tv
