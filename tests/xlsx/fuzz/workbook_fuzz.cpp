// libFuzzer target: arbitrary bytes through the workbook reader, as a whole
// file (input starting with "PK", the zip signature) or else as the worksheet
// part of an otherwise valid workbook. Every row is read (for some inputs
// empty rows are passed over after the first) and every value turned into
// text; a crash, a sanitizer report or a leak is a finding. Some inputs are
// read with a low bound on inflating against the compressed bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "xlsx/workbook.h"
#include "tests/support/zip_parts.h"

namespace {

std::string workbookBytes(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with("PK")) return input;
  tv::testing::MiniWorkbook book;
  book.sharedStrings = "<si><t>nul</t></si><si><r><t>een</t></r><r><t>_x000D_</t></r></si>";
  book.numFmts = R"(<numFmt numFmtId="164" formatCode="[$-813]d mmmm yyyy"/>)";
  book.cellXfs = R"(<xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>)";
  tv::testing::Parts parts = book.parts();
  for (auto& [name, text] : parts) {
    if (name == "xl/worksheets/sheet1.xml") text = input;
  }
  return tv::testing::zipParts(parts);
}

// A file of this process's own, removed when the fuzzer ends normally.
const std::filesystem::path& inputPath() {
  static const std::filesystem::path* path = [] {
    auto* p = new std::filesystem::path(
        std::filesystem::temp_directory_path() /
        ("tessavir-fuzz-" + std::to_string(static_cast<long>(getpid())) + ".xlsx"));
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove(*path, ignored);
    });
    return p;
  }();
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& path = inputPath();
  tv::testing::writeBytes(path, workbookBytes(data, size));

  tv::ReaderOptions options;
  options.chunkSize = 1 + size % 61;  // buffer edges fall everywhere
  options.maxPartSize = std::uint64_t{64} << 20;
  options.sharedStringsBudget = std::uint64_t{32} << 20;
  if (size % 4 == 1) {
    // The bound on inflating against the compressed bytes, early.
    options.inflationRatioFrom = size % 1000;
    options.maxInflationRatio = 1 + size % 7;
  }
  tv::Result<tv::Worksheet> sheet = tv::openWorkbook(path, options);
  if (!sheet) return 0;
  std::size_t textBytes = 0;
  for (std::size_t rows = 0;; ++rows) {
    if (rows == 1 && size % 3 == 0) sheet->passOverEmptyRows();
    tv::Result<std::optional<tv::Row>> row = sheet->nextRow();
    if (!row || !row->has_value()) break;
    for (const tv::Cell& cell : (*row)->cells) {
      textBytes += tv::cellText(cell.value).size();
      if ((*row)->find(cell.column) != &cell) __builtin_trap();
    }
  }
  (void)textBytes;
  return 0;
}
