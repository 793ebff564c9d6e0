// tessavir_make_workbook PERSONS PATH
//
// Writes the generated workbook of PERSONS persons to PATH (see
// workbook_generator.h). The end-to-end benchmark runs it as a process of its
// own, so that its memory never counts toward the timed processes' peak.

#include <cstdio>
#include <cstdlib>

#include "bench/end_to_end/workbook_generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tessavir_make_workbook PERSONS PATH\n");
    return 2;
  }
  const auto persons = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  if (const std::string error = tv::bench::generateWorkbook(persons, argv[2]); !error.empty()) {
    std::fprintf(stderr, "tessavir_make_workbook: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
