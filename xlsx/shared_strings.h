#pragma once

// The shared-strings table of a workbook, held in one block of text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "xlsx/workbook.h"
#include "xlsx/xlsx_package.h"

namespace tv {

class SharedStrings {
 public:
  std::size_t size() const { return ends_.size(); }

  // REQUIRES: index < size(). Valid while the table lives.
  std::string_view at(std::size_t index) const {
    const std::uint64_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }

 private:
  friend class SharedStringsBuilder;
  std::string text_;                 // every string, back to back, escapes decoded
  std::vector<std::uint64_t> ends_;  // where each string ends in text_
};

// Reads the table from `partName`: each <si>'s plain text or its runs'
// texts joined, phonetic runs left out, nothing trimmed, escapes decoded.
// Errors: those of reading and parsing the part; kLimit when the table would
// take more than options.sharedStringsBudget bytes.
Result<SharedStrings> readSharedStrings(const XlsxPackage& package, std::string_view partName,
                                        const ReaderOptions& options);

}  // namespace tv
