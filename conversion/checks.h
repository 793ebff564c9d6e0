#pragma once

// The checks of the workbook's values that do not refuse it, and the
// predicates that the reading of row 2, the person walk and the document
// share. Pure: each looks at the values it is given and nothing else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/warning.h"
#include "xlsx/cell_value.h"

namespace tv {

// True when `text` is made only of blanks, tabs and line breaks (or is empty).
bool isWhiteSpace(std::string_view text);

// True when `part` may stand in a file name on every desktop the tool serves:
// well-formed UTF-8 without "/", "\", control characters or any of < > : " | ? *.
bool fitsInFileName(std::string_view part);

// True when `digits` is a national number: 11 ASCII digits YYMMDDSSSCC whose
// CC is 97 - (YYMMDDSSS mod 97), or, for a birth from 2000 on,
// 97 - (2YYMMDDSSS mod 97). The century is not in the number, so either fits.
bool nationalNumberIsValid(std::string_view digits);

// True when `digits` is 1 to 9 ASCII digits NNNNNNNCC of an employer's
// registration number whose CC is 96 - (NNNNNNN00 mod 97), 97 in place of 0.
bool registrationNumberCheckDigitsFit(std::string_view digits);

// Row 2.

// A2, the employer's registration number: 1 to 9 digits (a whole number or
// a text) from 100006 to 199999934 with the right check digits.
// REQUIRES: `stamnr` is not empty and not a date-time.
std::optional<Warning> checkStamnr(const CellValue& stamnr);

// B2 or C2 (`cell`): a date from 1920-01-01 up to the end of the year ten
// years after `runYear`.
std::optional<Warning> checkDate(const DateTime& date, std::string_view cell, int runYear);

// C2 not before B2; their times of day do not count.
std::optional<Warning> checkPeriod(const DateTime& van, const DateTime& tot);

// The reference as the document gets it: 1 to 20 characters, and more than
// white space.
std::optional<Warning> checkReferentie(std::string_view referentie);

// F2 (`filenr`, not empty, no date-time): a whole number of at least 1, or
// a text of digits that is. The warning gives the sequence text the names
// get instead.
std::optional<Warning> checkFilenr(const CellValue& filenr);

// G2 in upper case: "T" (test) or "R" (real). The warning quotes G2 as
// `typed`, before its change to upper case.
std::optional<Warning> checkBestandstype(std::string_view bestandstype, std::string_view typed);

// H2's text: six digits.
std::optional<Warning> checkIdVerzender(std::string_view idVerzender);

// The person rows.

// Column A of person row `row`, as the declaration gets it.
struct NationalNumberCheck {
  // The 11 digits to declare in place of the value as stored: a whole number
  // of 10 digits that a "0" in front makes a valid national number (a
  // spreadsheet drops the leading zero of a number typed as a number).
  std::optional<std::string> mended;
  // The national number declared, as a number, when it is 11 digits.
  std::optional<std::uint64_t> number;
  std::optional<Warning> warning;
};
// REQUIRES: `columnA` is not empty.
NationalNumberCheck checkNationalNumber(const CellValue& columnA, std::uint32_t row);

// Whether column D declares a worker (WORKER): exactly the text "Arbeider"
// (the Dutch template's word) or "Ouvrier" (the French template's). Anything
// else, empty included and either word in lower case, declares an employee
// (EMPLOYEE).
bool declaresWorker(const CellValue& columnD);

// Column D of person row `row`: exactly one of the templates' words,
// "Arbeider", "Bediende", "Ouvrier" or "Employé". Anything else, empty
// included, declares an employee, and is warned about.
std::optional<Warning> checkEmploymentNature(const CellValue& columnD, std::uint32_t row);

}  // namespace tv
