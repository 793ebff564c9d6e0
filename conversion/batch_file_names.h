#pragma once

// The names of the file pair, built from row 2, the run's date and the
// sequence number. Pure: nothing here looks at the file system.

#include <optional>
#include <string>
#include <string_view>

#include "conversion/header_fields.h"
#include "conversion/run_stamp.h"
#include "xlsx/cell_value.h"

namespace tv {

struct BatchFileNames {
  std::string Bestandsnaam1;  // the data file: FI.DIMN.<sender>.<date>.<sequence>.<type>.1.1
  std::string Bestandsnaam2;  // the go file:   GO.DIMN.<sender>.<date>.<sequence>.<type>.1

  friend bool operator==(const BatchFileNames&, const BatchFileNames&) = default;
};

// The first sequence number: `filenr` itself, or the whole number 1 when it
// counts as nothing.
CellValue startingSequence(const CellValue& filenr);

// The sequence number's text in the names: its cellText padded on the left
// with "0" to five characters; a leading "-" or "+" stays in front.
std::string sequenceText(const CellValue& sequence);

// The number after `sequence`, used when its data file name is taken:
//   whole number    counted on exactly, whatever its length
//   fractional      plus 1 (std::nullopt when that changes nothing or is not finite)
//   text            an optional sign and digits: counted on as that whole number
// std::nullopt for anything else: it cannot be counted on.
std::optional<CellValue> nextSequence(const CellValue& sequence);

BatchFileNames batchFileNames(const HeaderFields& header, const RunStamp& stamp,
                              const CellValue& sequence);

}  // namespace tv
