#pragma once

// The workbook part: its date system and its sheets in the workbook's order.

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "xlsx/date_serial.h"
#include "xlsx/workbook.h"
#include "xlsx/xlsx_package.h"

namespace tv {

struct WorkbookPart {
  DateSystem dateSystem = DateSystem::k1900;
  // The relationship id of each <sheet>, in the workbook's sheet order.
  std::vector<std::string> sheetRelationshipIds;
  // The name of each <sheet>, in the same order ("" where it has none).
  std::vector<std::string> sheetNames;
};

// Errors: those of reading and parsing the part; a <sheet> without its
// relationship id; a date1904 that is not a truth value.
Result<WorkbookPart> readWorkbookPart(const XlsxPackage& package, std::string_view partName,
                                      const ReaderOptions& options);

}  // namespace tv
