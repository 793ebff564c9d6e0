#pragma once

// A results workbook read back with the project's own reader: its first
// sheet's rows, each as its cells' texts joined by " | " (an empty cell
// empty), from column A to the last heading.

#include <filesystem>
#include <string>
#include <vector>

namespace tv::testing {

// The rows of the results workbook at `path`, the headings first; a single
// "error: …" line when it cannot be read.
std::vector<std::string> resultsSheet(const std::filesystem::path& path);

}  // namespace tv::testing
