#pragma once

// Shared by the tests of tessavir-convert: where the program is, running it,
// and the workbooks it is given.

#include <filesystem>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "tests/support/run_program.h"
#include "tests/support/zip_parts.h"

namespace tv::testing {

// The program built beside the tests (a path of the machine that built it).
inline std::filesystem::path convertProgram() { return pathFromUtf8(TESSAVIR_CONVERT); }

// Runs the program with `args` in folder `cwd`, standard output and error
// caught in files in `scratch`.
inline ProgramRun runConvert(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                             const std::filesystem::path& scratch,
                             const Environment& environment = {}) {
  return runProgram(convertProgram(), args, cwd, scratch, environment);
}

// A workbook whose sheet holds `sheetData`, with the date style 1.
inline std::string workbookOf(const std::string& sheetData) {
  MiniWorkbook book;
  book.sheetData = sheetData;
  book.cellXfs = kDateStyles;
  return book.bytes();
}

// Row 2 with nothing to warn about, and one person in row 6 whose column D
// holds `d6`.
inline std::string personWorkbook(const std::string& d6 = "s:Arbeider") {
  return workbookOf(row(2, {{"A", "n:175110801"},
                            {"B", "d:45536"},
                            {"C", "d:45565"},
                            {"D", "s:INST"},
                            {"F", "n:7"},
                            {"G", "s:R"},
                            {"H", "s:000123"}}) +
                    row(6, {{"A", "s:85073003328"}, {"D", d6}}));
}

}  // namespace tv::testing
