#pragma once

// Which cell styles show a number as a date or time.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "xlsx/workbook.h"
#include "xlsx/xlsx_package.h"

namespace tv {

// Whether a number format code shows dates or times: once quoted text,
// backslash-escaped characters, the characters after "_" and "*" and
// bracketed parts ("[Red]", "[$-813]", "[h]") are left out, it still holds
// d, m, y, h or s in either case.
bool isDateFormatCode(std::string_view code);

// Whether a built-in number format id is a date or time format.
bool isBuiltInDateFormat(std::uint64_t id);

class Styles {
 public:
  // Whether cell style `index` (a cell's "s") shows dates; std::nullopt when
  // the workbook has no such style. Style 0 always exists.
  std::optional<bool> isDate(std::uint64_t index) const;

  std::size_t size() const { return dateStyles_.size(); }

 private:
  friend class StylesHandler;
  std::vector<bool> dateStyles_;  // by cellXfs index
};

// Reads the cellXfs and numFmts of the styles part. Errors: those of
// reading and parsing the part; a numFmtId that is not a number.
Result<Styles> readStyles(const XlsxPackage& package, std::string_view partName,
                          const ReaderOptions& options);

}  // namespace tv
