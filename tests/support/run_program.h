#pragma once

// Starting a program the way a user's shell does, the same way in every test
// on every system: fork and exec on POSIX systems, CreateProcessW on Windows.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tv::testing {

// A program run to its end.
struct ProgramRun {
  int status = -1;  // the exit status; -1 when it could not start or did not exit
  std::string out;  // the bytes written to standard output
  std::string err;  // the bytes written to standard error
};

// Environment variables set for a program run: name and value (empty: unset).
using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `program` with `arguments` (UTF-8, each passed as one argument) in the
// folder `folder`, with standard output and error caught in files in
// `scratch`, and `environment` over the test's own, and waits for its end.
ProgramRun runProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::filesystem::path& scratch,
                      const Environment& environment = {});

}  // namespace tv::testing
