#pragma once

// Row 2 of the worksheet: what every declaration of the batch shares.

#include <optional>
#include <string>

#include "base/result.h"
#include "conversion/problem_sink.h"
#include "conversion/sheet_rows.h"
#include "xlsx/cell_value.h"

namespace tv {

struct HeaderFields {
  CellValue stamnr;          // A2, the employer's registration number, as stored
  std::string van;           // B2's date, "YYYY-MM-DD"; its time of day dropped
  std::string tot;           // C2's date, likewise
  std::string referentie;    // D2's text, then E2's when E2 counts (see countsAsNothing)
  CellValue filenr;          // F2, the starting sequence number, as stored
  std::string Bestandstype;  // G2's text in upper case
  std::string IdVerzender;   // H2's text

  friend bool operator==(const HeaderFields&, const HeaderFields&) = default;
};

// True for a value that counts as nothing where a number is expected: empty,
// the number zero, the truth value false, an empty text.
bool countsAsNothing(const CellValue& value);

// Reads row 2 from `rows` and checks it. A row read past row 2 is put back,
// so the person walk can go on from there.
// Every problem goes to `found`: first the refusals, in this order,
//   Emptyline_deel1       A2, B2, C2, F2, G2 or H2 empty, naming each
//   Emptyline_deel2       D2 and E2 both empty
//   DatumInPlaatsVanRszNummer, GeenDatum
//                         A2 a date-time; B2, C2 not a date-time
//   FormuleZonderWaarde   each of A2..H2 holding a formula without stored result
//   TekensInBestandsnaam  H2, G2 holding what no file name may hold
//   DatumInPlaatsVanVolgnummer, TekensInBestandsnaam
//                         F2 a date-time; F2 holding what no file name may hold
//   TekensInXml           A2, D2, E2 holding what XML 1.0 cannot carry
// then the warnings of conversion/checks.h, for A2, B2, C2 (each date, then
// the period), the reference, F2, G2 and H2. A cell that is empty or refused
// is not checked further. `runYear` bounds the dates.
// Returns the fields when nothing refuses row 2, else std::nullopt.
// An Error is the reader's: the workbook could not be read.
Result<std::optional<HeaderFields>> readHeader(SheetRows& rows, int runYear, ProblemSink& found);

}  // namespace tv
