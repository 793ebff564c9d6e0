/*
 * Reads a workbook's rows through the project's reader and turns them into lines of text that a
 * test can compare whole. Rows are first gathered as maps from column to text and laid out only at
 * the end, when row 1 has given the width; a read error on the way drops them all for one error
 * line.
 */
#include "tests/answers/results_sheet.h"

#include <map>

#include "xlsx/workbook.h"

namespace tv::testing {

std::vector<std::string> resultsSheet(const std::filesystem::path& path) {
  auto sheet = openWorkbook(path);
  if (!sheet.ok()) return {"error: " + sheet.error().describe()};
  std::vector<std::map<std::uint32_t, std::string>> rows;
  std::uint32_t columns = 0;
  std::uint32_t expected = 1;
  for (;;) {
    auto row = sheet->nextRow();
    if (!row.ok()) return {"error: " + row.error().describe()};
    if (!*row) break;
    // Rows are stored without gaps: a gap is shown as a row of its own.
    for (; expected < (*row)->number; ++expected) rows.emplace_back();
    std::map<std::uint32_t, std::string> cells;
    for (const Cell& cell : (*row)->cells) {
      if ((*row)->number == 1) columns = std::max(columns, cell.column);
      std::string text = cellText(cell.value);
      // The mark keeps kinds apart: 7 stored as a whole number reads "#7", the text "7" stays "7".
      if (std::holds_alternative<WholeNumber>(cell.value)) text = "#" + text;
      cells[cell.column] = text;
    }
    rows.push_back(std::move(cells));
    ++expected;
  }
  std::vector<std::string> out;
  for (const auto& cells : rows) {
    std::string line;
    for (std::uint32_t column = 1; column <= columns; ++column) {
      if (column > 1) line += " | ";
      auto found = cells.find(column);
      if (found != cells.end()) line += found->second;
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace tv::testing
