/*
 * Judges single cell values and hands back at most one warning for each, or nothing when the value
 * passes. Numbers are taken as digit strings: digitsOrText fetches the string, isDigits and a
 * length test vet it, and only then does numberOf turn it into an integer for the range and
 * check-digit arithmetic. Within a check the tests run from coarse to fine, and the first one that
 * fails picks the warning. No state is kept between calls, so the checks do not depend on each
 * other's order.
 */
#include "conversion/checks.h"

#include <cstdio>
#include <string>
#include <tuple>

#include "base/utf8.h"
#include "conversion/batch_file_names.h"
#include "conversion/sheet_layout.h"
#include "xlsx/workbook.h"

namespace tv {
namespace {

constexpr std::size_t kNationalNumberDigits = 11;
// Both limits are themselves accepted, and both carry fitting check digits.
constexpr std::uint64_t kLowestRegistrationNumber = 100006;
constexpr std::uint64_t kHighestRegistrationNumber = 199999934;
constexpr std::size_t kMostRegistrationDigits = 9;
constexpr std::size_t kProvisionalNumberDigits = 10;
constexpr int kEarliestYear = 1920;
constexpr int kYearsAhead = 10;
constexpr std::size_t kMostReferenceCharacters = 20;

bool isDigits(std::string_view text) {
  // Empty text is not a number, so callers may use front() once this has returned true.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// REQUIRES: isDigits(digits), at most 19 digits.
std::uint64_t numberOf(std::string_view digits) {
  // Nineteen nines still fit in 64 bits; a twentieth digit could wrap around unnoticed, hence the
  // length tests before each call.
  std::uint64_t number = 0;
  for (char c : digits) number = number * 10 + static_cast<std::uint64_t>(c - '0');
  return number;
}

// REQUIRES: 11 ASCII digits.
bool elevenDigitsAreValid(std::string_view digits) {
  const std::uint64_t first9 = numberOf(digits.substr(0, 9));
  const std::uint64_t checkDigits = numberOf(digits.substr(9));
  // Both formulas give 1 to 97, so check digits 00, 98 and 99 never fit. For 000000001 the first
  // gives 97 - 1 = 96; the second gives 97 - 2000000001 mod 97 = 97 - 69 = 28. Either ending is
  // accepted.
  return checkDigits == 97 - first9 % 97 || checkDigits == 97 - (2'000'000'000 + first9) % 97;
}

// "DD/MM/YYYY", as a Belgian user writes a date.
std::string dateText(const DateTime& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

// The tuple holds references into `date`, so it must be compared while the date still lives. Year
// comes first, then month, then day, which makes tuple order calendar order.
auto dayOf(const DateTime& date) { return std::tie(date.year, date.month, date.day); }

// The digits of a whole number or a text; nullptr for other kinds.
const std::string* digitsOrText(const CellValue& value) {
  // The pointer leads into `value` itself and is good only as long as that cell value is.
  if (const auto* whole = std::get_if<WholeNumber>(&value)) return &whole->digits;
  if (const auto* text = std::get_if<Text>(&value)) return &text->text;
  return nullptr;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts code points, not bytes: "é" takes two bytes in UTF-8 but counts once. nextCodePoint
  // moves `pos` on.
  for (std::size_t pos = 0; pos < text.size(); ++count) nextCodePoint(text, pos);
  return count;
}

}  // namespace

bool isWhiteSpace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool fitsInFileName(std::string_view part) {
  for (std::size_t pos = 0; pos < part.size();) {
    const char32_t cp = nextCodePoint(part, pos);
    // The control range is tested on decoded characters, because bytes 0x80 to 0x9F also occur
    // inside ordinary ones: "É" is C3 89.
    if (cp == kInvalidCodePoint || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    switch (cp) {
      case '/':
      case '\\':
      case '<':
      case '>':
      case ':':
      case '"':
      case '|':
      case '?':
      case '*':
        return false;
      default:
        break;
    }
  }
  return true;
}

bool nationalNumberIsValid(std::string_view digits) {
  // The order matters: elevenDigitsAreValid relies on the length and digit tests before it.
  return digits.size() == kNationalNumberDigits && isDigits(digits) && elevenDigitsAreValid(digits);
}

bool registrationNumberCheckDigitsFit(std::string_view digits) {
  if (digits.size() > kMostRegistrationDigits || !isDigits(digits)) return false;
  const std::uint64_t number = numberOf(digits);
  // The remainder is at most 96, so the unsigned subtraction cannot wrap. For 100006: 100000 mod
  // 97 = 90, and 96 - 90 = 6, which matches the last two digits 06.
  std::uint64_t expected = 96 - (number / 100 * 100) % 97;
  if (expected == 0) expected = 97;
  return number % 100 == expected;
}

std::optional<Warning> checkStamnr(const CellValue& stamnr) {
  const std::string* digits = digitsOrText(stamnr);
  if (digits == nullptr || !isDigits(*digits)) {
    return Warning::atCell(WarningId::RszNummerOngeldig, "A2", cellText(stamnr));
  }
  // Must precede the length test below, which would report these ten digits as invalid instead of
  // provisional.
  if (digits->size() == kProvisionalNumberDigits && digits->front() == '5') {
    return Warning::atCell(WarningId::RszNummerVoorlopig, "A2", *digits);
  }
  // The length is tested first so that numberOf never sees a string too long for it.
  if (digits->size() > kMostRegistrationDigits || numberOf(*digits) < kLowestRegistrationNumber ||
      numberOf(*digits) > kHighestRegistrationNumber) {
    return Warning::atCell(WarningId::RszNummerOngeldig, "A2", *digits);
  }
  if (!registrationNumberCheckDigitsFit(*digits)) {
    return Warning::atCell(WarningId::RszNummerControlegetal, "A2", *digits);
  }
  return std::nullopt;
}

std::optional<Warning> checkDate(const DateTime& date, std::string_view cell, int runYear) {
  if (date.year < kEarliestYear) {
    return Warning::atCell(WarningId::DatumTeVroeg, std::string(cell), dateText(date));
  }
  // With a run year of 2030, any day in 2040 passes and 1 January 2041 is warned about.
  if (date.year > runYear + kYearsAhead) {
    return Warning::atCell(WarningId::DatumTeVer, std::string(cell), dateText(date));
  }
  return std::nullopt;
}

std::optional<Warning> checkPeriod(const DateTime& van, const DateTime& tot) {
  // Equal days pass, so a period of one day is accepted.
  if (dayOf(tot) < dayOf(van)) {
    return Warning::atCell(WarningId::EindeVoorBegin, "C2", dateText(tot));
  }
  return std::nullopt;
}

std::optional<Warning> checkReferentie(std::string_view referentie) {
  if (isWhiteSpace(referentie)) return Warning::of(WarningId::ReferentieLeeg);
  if (characterCount(referentie) > kMostReferenceCharacters) {
    // Made without a cell reference, so the offending text is added by hand.
    Warning warning = Warning::of(WarningId::ReferentieTeLang);
    warning.value = std::string(referentie);
    return warning;
  }
  return std::nullopt;
}

std::optional<Warning> checkFilenr(const CellValue& filenr) {
  const std::string* digits = digitsOrText(filenr);
  // Leading zeros are fine, as in "007", but a string of zeros alone is not a number of at least
  // 1.
  if (digits != nullptr && isDigits(*digits) &&
      digits->find_first_not_of('0') != std::string::npos) {
    return std::nullopt;
  }
  Warning warning = Warning::atCell(WarningId::VolgnummerGeenGeheelGetal, "F2", cellText(filenr));
  // Built with the same two functions that supply the first sequence text of the file names, so
  // the warning and the names agree. A start of 1 reads "00001".
  warning.becomes = sequenceText(startingSequence(filenr));
  return warning;
}

std::optional<Warning> checkBestandstype(std::string_view bestandstype, std::string_view typed) {
  if (bestandstype == "T" || bestandstype == "R") return std::nullopt;
  return Warning::atCell(WarningId::BestandstypeOnbekend, "G2", std::string(typed));
}

std::optional<Warning> checkIdVerzender(std::string_view idVerzender) {
  if (idVerzender.size() == 6 && isDigits(idVerzender)) return std::nullopt;
  return Warning::atCell(WarningId::AfzenderGeenZesCijfers, "H2", std::string(idVerzender));
}

NationalNumberCheck checkNationalNumber(const CellValue& columnA, std::uint32_t row) {
  NationalNumberCheck check;
  const std::string* digits = digitsOrText(columnA);
  // Only a number cell is mended; a text of ten digits falls through to the warning below, as does
  // a number that the added zero does not make valid. The whole number 1000000120 becomes
  // "01000000120": 010000001 mod 97 = 77, and 97 - 77 = 20.
  if (digits != nullptr && digits->size() == kNationalNumberDigits - 1 &&
      std::holds_alternative<WholeNumber>(columnA) && isDigits(*digits) &&
      nationalNumberIsValid("0" + *digits)) {
    check.mended = "0" + *digits;
    // The leading zero does not change the value, so a mended number equals the same one stored as
    // eleven digits of text.
    check.number = numberOf(*digits);
    check.warning = Warning::atCell(WarningId::RijksregisternummerAangevuld,
                                    cellReference(sheet::A, row), *digits);
    check.warning->becomes = *check.mended;
    return check;
  }
  if (digits == nullptr || digits->size() != kNationalNumberDigits || !isDigits(*digits)) {
    check.warning = Warning::atCell(WarningId::RijksregisternummerGeenElfCijfers,
                                    cellReference(sheet::A, row), cellText(columnA));
    return check;
  }
  // Set before the check digits are tested: a number that fails them is warned about but still
  // reported to the caller.
  check.number = numberOf(*digits);
  if (!elevenDigitsAreValid(*digits)) {
    check.warning = Warning::atCell(WarningId::RijksregisternummerControlegetal,
                                    cellReference(sheet::A, row), *digits);
  }
  return check;
}

bool declaresWorker(const CellValue& columnD) {
  const auto* text = std::get_if<Text>(&columnD);
  return text != nullptr && (text->text == "Arbeider" || text->text == "Ouvrier");
}

std::optional<Warning> checkEmploymentNature(const CellValue& columnD, std::uint32_t row) {
  // An empty cell gets its own warning, which has no value to quote.
  if (isEmpty(columnD)) {
    return Warning::atCell(WarningId::AardVanTewerkstellingLeeg, cellReference(sheet::D, row));
  }
  const auto* text = std::get_if<Text>(&columnD);
  // The comparison is byte for byte, so other capitals, a trailing blank, or an "é" stored as "e"
  // plus a combining accent all lead to the warning.
  if (text != nullptr && (text->text == "Arbeider" || text->text == "Bediende" ||
                          text->text == "Ouvrier" || text->text == "Employ\u00e9")) {
    return std::nullopt;
  }
  return Warning::atCell(WarningId::AardVanTewerkstelling, cellReference(sheet::D, row),
                         cellText(columnD));
}

}  // namespace tv
