// A whole conversion run, workbook in and file pair out, over generated
// workbooks of many persons: the speed the user feels, and that memory does
// not grow with the rows (compare the runs' peak memory by hand with
// /usr/bin/time -v).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "conversion/conversion_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace {

const tv::RunStamp kStamp{2024, 9, 3, 8, 5, 9, 42};

// The national number of person `i`: born in 1985, with the check digits that
// make it valid, so the run finds nothing to warn about; or, when `warned`,
// check digits one off, so every person draws a warning.
std::string nationalNumber(int i, bool warned) {
  char first9[16];
  std::snprintf(first9, sizeof first9, "85%07d", i % 10'000'000);
  const int checkDigits = 97 - static_cast<int>(std::stol(first9) % 97);
  char number[16];
  std::snprintf(number, sizeof number, "%s%02d", first9, warned ? checkDigits - 1 : checkDigits);
  return number;
}

// A template-shaped workbook with `persons` rows from row 6 on, texts shared
// as a spreadsheet application saves them.
std::string workbookWith(int persons, bool warned) {
  tv::testing::MiniWorkbook book;
  book.cellXfs = tv::testing::kDateStyles;
  book.sharedStrings =
      "<si><t>INST</t></si><si><t>R</t></si><si><t>123456</t></si>"
      "<si><t>Arbeider</t></si><si><t>Bediende</t></si>";
  std::string& sheet = book.sheetData;
  sheet = R"(<row r="2"><c r="A2"><v>175110801</v></c><c r="B2" s="1"><v>45536</v></c>)"
          R"(<c r="C2" s="1"><v>45565</v></c><c r="D2" t="s"><v>0</v></c>)"
          R"(<c r="E2"><v>42</v></c><c r="F2"><v>1</v></c><c r="G2" t="s"><v>1</v></c>)"
          R"(<c r="H2" t="s"><v>2</v></c></row>)";
  char row[512];
  for (int i = 0; i < persons; ++i) {
    const int r = 6 + i;
    std::snprintf(row, sizeof row,
                  R"(<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c>)"
                  R"(<c r="B%d" t="inlineStr"><is><t>Naam %d</t></is></c>)"
                  R"(<c r="C%d" t="inlineStr"><is><t>Voornaam</t></is></c>)"
                  R"(<c r="D%d" t="s"><v>%d</v></c></row>)",
                  r, r, nationalNumber(i, warned).c_str(), r, i, r, r, 3 + i % 2);
    sheet += row;
  }
  return book.bytes();
}

// One folder per size, made once.
struct Fixture {
  tv::testing::TempDir dir;
  std::filesystem::path workbook;
};

Fixture& fixture(int persons, bool warned = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Fixture>> made;
  auto& slot = made[{persons, warned}];
  if (!slot) {
    slot = std::make_unique<Fixture>();
    slot->workbook = slot->dir / "dimona.xlsx";
    tv::testing::writeBytes(slot->workbook, workbookWith(static_cast<int>(persons), warned));
  }
  return *slot;
}

void BM_ConversionRun(benchmark::State& state) {
  const int persons = static_cast<int>(state.range(0));
  Fixture& f = fixture(persons);
  for (auto _ : state) {
    const tv::RunOutcome outcome = tv::runConversion(f.workbook, kStamp);
    if (outcome.kind != tv::RunOutcome::Kind::kSuccess) {
      state.SkipWithError(outcome.message.text.c_str());
      break;
    }
    state.PauseTiming();
    std::filesystem::remove(f.dir / outcome.dataFileName);
    std::filesystem::remove(f.dir / outcome.goFileName);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * persons);
}

void BM_ConversionDryRun(benchmark::State& state) {
  const int persons = static_cast<int>(state.range(0));
  Fixture& f = fixture(persons);
  for (auto _ : state) {
    const tv::RunOutcome outcome = tv::runConversion(f.workbook, kStamp, {.dryRun = true});
    benchmark::DoNotOptimize(outcome);
  }
  state.SetItemsProcessed(state.iterations() * persons);
}

// Every person draws a warning: only the first ones listed are worded.
void BM_ConversionRunEveryPersonWarned(benchmark::State& state) {
  const int persons = static_cast<int>(state.range(0));
  Fixture& f = fixture(persons, true);
  for (auto _ : state) {
    const tv::RunOutcome outcome = tv::runConversion(f.workbook, kStamp);
    if (outcome.kind != tv::RunOutcome::Kind::kSuccess ||
        outcome.waarschuwingen != static_cast<std::size_t>(persons)) {
      state.SkipWithError("expected a warning per person");
      break;
    }
    state.PauseTiming();
    std::filesystem::remove(f.dir / outcome.dataFileName);
    std::filesystem::remove(f.dir / outcome.goFileName);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * persons);
}

BENCHMARK(BM_ConversionRun)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConversionDryRun)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConversionRunEveryPersonWarned)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
