#pragma once

// The person rows: row 6 on (sheet_layout.h), one declaration each, under the
// empty-row rule.

#include <cstdint>
#include <functional>

#include "base/result.h"
#include "conversion/declared_before.h"
#include "conversion/problem_sink.h"
#include "conversion/sheet_rows.h"
#include "xlsx/cell_value.h"

namespace tv {

// Columns A to D of one person row. None of them holds a formula without
// stored result, and column A holds more than white space.
struct PersonRow {
  std::uint32_t number = 0;  // the row's number in the worksheet
  CellValue columnA;         // the national number as declared: as stored, or the
                             // text of its 11 digits when its lost leading zero
                             // was restored (see checkNationalNumber)
  CellValue columnB;         // counts only for the empty-row test
  CellValue columnC;         // counts only for the empty-row test
  CellValue columnD;         // the nature of the employment

  friend bool operator==(const PersonRow&, const PersonRow&) = default;
};

// Walks rows 6 to the worksheet's last row. A row is empty when its cells A
// to D are all empty; rows the sheet does not store are empty. The first
// empty row is passed over; the second ends the walk. Every other row is a
// person row: it is checked and, unless refused, handed to `onPerson` (to
// keep) at once, in sheet order, before the next row is read. The rows below the end
// of the walk are read to the end of the sheet, but neither checked nor
// handed on: only whether they hold something counts.
// Every problem goes to `found` as it is met, each row's before the row is
// handed on: the row's refusals,
//   RijksregisternummerOntbreekt  column A empty or only white space
//   FormuleZonderWaarde           each of A to D holding a formula without
//                                 stored result
//   TekensInXml                   column A holding what XML 1.0 cannot carry
// then the row's warnings: its national number (checkNationalNumber), the
// same national number on an earlier row, the same national number in an
// earlier data file (AlAangegeven, when `declaredBefore` is given), column D
// (checkEmploymentNature).
// After the walk: the refusal Emptyline naming the row when exactly one
// empty row was met, or the warning PersonenNaLegeRijen when rows below the
// two empty rows that ended the walk hold something; then the warning
// GeenPersonen when no person row was met at all.
// An Error is the reader's: the workbook could not be read.
Status scanPersonRows(SheetRows& rows, const std::function<void(PersonRow&&)>& onPerson,
                      ProblemSink& found, const DeclaredBefore* declaredBefore = nullptr);

}  // namespace tv
