#pragma once

// The persons of the workbook the data file was made from, found by the
// national number the conversion declared for them: the same walk of the
// person rows (the empty-row rule, the lost leading zero restored), so a
// declaration's INSS finds the row it came from.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/result.h"

namespace tv {

// One person row: where it lies and who it names.
struct WorkbookPerson {
  std::uint32_t row = 0;  // the row's number in the worksheet
  std::string naam;       // column B's text
  std::string voornaam;   // column C's text

  friend bool operator==(const WorkbookPerson&, const WorkbookPerson&) = default;
};

class WorkbookPersons {
 public:
  // The rows that declared `nationalNumber`, in sheet order: none, one, or
  // several when the workbook holds the number more than once.
  const std::vector<WorkbookPerson>& find(const std::string& nationalNumber) const;

  // Adds `person` declared as `nationalNumber`.
  void add(const std::string& nationalNumber, WorkbookPerson person);

 private:
  std::unordered_map<std::string, std::vector<WorkbookPerson>> persons_;
};

// Reads the person rows of the workbook at `path` as the conversion walks
// them: each row the conversion would declare, by the national number it
// would declare (column A's text, or its 11 digits when a number lost its
// leading zero). Rows the conversion refuses are left out. An Error is the
// reader's: the workbook could not be read.
Result<WorkbookPersons> readWorkbookPersons(const std::filesystem::path& path);

}  // namespace tv
