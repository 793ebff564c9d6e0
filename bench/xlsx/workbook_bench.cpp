// Reading a large generated sheet: every row, only the first rows, and with
// other chunk sizes. Run: make bench, or build-bench/bench/tessavir_xlsx_bench.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "xlsx/workbook.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

// A person sheet as a large batch looks: a header row, then rows of a
// national number, two names from the shared strings, a date and a status.
class LargeWorkbook {
 public:
  explicit LargeWorkbook(int rows) : rows_(rows) {
    testing::MiniWorkbook book;
    book.cellXfs = testing::kDateStyles;
    for (int i = 0; i < 1000; ++i) {
      book.sharedStrings += "<si><t>Naam " + std::to_string(i) + "</t></si>";
    }
    book.sharedStrings += "<si><t>Arbeider</t></si><si><t>Bediende</t></si>";
    std::string& data = book.sheetData;
    data.reserve(static_cast<std::size_t>(rows) * 200);
    data += testing::row(2, {{"A", "n:123456789"},
                             {"B", "d:45536"},
                             {"C", "d:45565"},
                             {"E", "s:REF"},
                             {"F", "n:7"},
                             {"G", "s:T"},
                             {"H", "s:S001"}});
    for (int r = 6; r < rows + 6; ++r) {
      const std::string n = std::to_string(r);
      data += "<row r=\"" + n + "\" spans=\"1:5\"><c r=\"A" + n + "\"><v>850730" +
              std::to_string(10000 + r % 90000) + "</v></c><c r=\"B" + n + "\" t=\"s\"><v>" +
              std::to_string(r % 1000) + "</v></c><c r=\"C" + n + "\" t=\"s\"><v>" +
              std::to_string((r * 7) % 1000) + "</v></c><c r=\"D" + n + "\" t=\"s\"><v>" +
              std::to_string(1000 + r % 2) + "</v></c><c r=\"E" + n + "\" s=\"1\"><v>" +
              std::to_string(45536 + r % 365) + ".5</v></c></row>";
    }
    sheetBytes_ = data.size();
    testing::writeBytes(path(), book.bytes());
  }

  std::filesystem::path path() const { return dir_ / "groot.xlsx"; }
  int rows() const { return rows_; }
  std::size_t sheetBytes() const { return sheetBytes_; }

 private:
  testing::TempDir dir_;
  int rows_;
  std::size_t sheetBytes_ = 0;
};

const LargeWorkbook& largeWorkbook() {
  static const auto* book = new LargeWorkbook(100'000);
  return *book;
}

void readRows(benchmark::State& state, const ReaderOptions& options, int limit) {
  const LargeWorkbook& book = largeWorkbook();
  std::int64_t cells = 0;
  for (auto _ : state) {
    Result<Worksheet> sheet = openWorkbook(book.path(), options);
    if (!sheet) {
      state.SkipWithError(sheet.error().describe().c_str());
      return;
    }
    for (int n = 0; n < limit; ++n) {
      Result<std::optional<Row>> row = sheet->nextRow();
      if (!row) {
        state.SkipWithError(row.error().describe().c_str());
        return;
      }
      if (!row->has_value()) break;
      cells += static_cast<std::int64_t>((*row)->cells.size());
      benchmark::DoNotOptimize((*row)->cells.data());
    }
  }
  state.counters["cells"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
}

// Every row of the 100 000-row sheet.
void BM_ReadWholeSheet(benchmark::State& state) {
  ReaderOptions options;
  options.chunkSize = static_cast<std::size_t>(state.range(0));
  readRows(state, options, std::numeric_limits<int>::max());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(largeWorkbook().sheetBytes()));
}
BENCHMARK(BM_ReadWholeSheet)
    ->Arg(4 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

// Open, then the first ten rows only: the cost of a caller that stops early.
void BM_ReadFirstRows(benchmark::State& state) { readRows(state, ReaderOptions{}, 10); }
BENCHMARK(BM_ReadFirstRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tv
