// tessavir_make_workbook PERSONS PATH
// tessavir_make_workbook HOSTILE PATH
//
// Writes the generated workbook of PERSONS persons (see workbook_generator.h),
// or the hostile workbook named HOSTILE (long-tail, sheet-bomb, ...; see
// hostile_workbooks.h), to PATH. The end-to-end benchmark runs it as a process
// of its own, so that its memory never counts toward the timed processes' peak.

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bench/end_to_end/hostile_workbooks.h"
#include "bench/end_to_end/workbook_generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tessavir_make_workbook PERSONS|HOSTILE PATH\n");
    return 2;
  }
  std::string error;
  if (const std::optional<tv::bench::Hostile> hostile = tv::bench::hostileNamed(argv[1])) {
    error = tv::bench::generateHostileWorkbook(*hostile, argv[2]);
  } else {
    const auto persons = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    error = tv::bench::generateWorkbook(persons, argv[2]);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "tessavir_make_workbook: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
