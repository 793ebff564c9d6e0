#pragma once

// Template-shaped workbooks of any number of persons, for the end-to-end
// benchmark: laid out as a widely used spreadsheet application saves them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tv::bench {

// Changes with every change to what generateWorkbook writes, so that workbooks
// kept from an earlier version are made again.
inline constexpr int kWorkbookVersion = 2;

// Writes a workbook of `persons` person rows to `path` (replacing it):
// headings in rows 1 and 5, row 2 filled, persons from row 6 on with a
// national number stored as shared text, a first and a last name and
// "Arbeider" or "Bediende". Every value passes the conversion's checks. The same `persons` always
// gives the same bytes. Returns an empty string on success, else what went wrong.
std::string generateWorkbook(std::uint32_t persons, const std::filesystem::path& path);

// The parts of that workbook, name and text, in the order they are zipped.
using WorkbookParts = std::vector<std::pair<std::string, std::string>>;
WorkbookParts workbookParts(std::uint32_t persons);

}  // namespace tv::bench
