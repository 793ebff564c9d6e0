/*
 * Checks how readProgramArguments() sorts the program's arguments into a request, which either
 * asks for the version or carries the paths for the window, by running it on each row of a small
 * table.
 */
#include "ui/core/program_arguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tv {
namespace {

struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;
  bool version;
  std::vector<const char*> workbooks;
};

std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c) { return out << c.name; }

// An option that is not recognised is not refused here: "--help" passes through as a path, and it
// is left to the window to judge it.
const ArgumentsCase kCases[] = {
    {"None", {}, false, {}},
    {"Version", {"--version"}, true, {}},
    {"OneWorkbook", {"C:/Lonen/juli.xlsx"}, false, {"C:/Lonen/juli.xlsx"}},
    {"TwoFiles", {"juli.xlsx", "augustus.xlsx"}, false, {"juli.xlsx", "augustus.xlsx"}},
    // Only alone does it ask for the version; otherwise it is a name like any.
    {"VersionWithAFile", {"--version", "juli.xlsx"}, false, {"--version", "juli.xlsx"}},
    {"OtherOption", {"--help"}, false, {"--help"}},
};

class ProgramArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ProgramArgumentsTest, AsksForTheVersionOrHandsTheFilesToTheWindow) {
  const ArgumentsCase& c = GetParam();
  std::vector<std::filesystem::path> arguments(c.arguments.begin(), c.arguments.end());
  const ProgramRequest request = readProgramArguments(arguments);
  EXPECT_EQ(request.version, c.version);
  // The paths must keep their order and number. For a lone "--version" the list must be empty, so
  // the option is not also taken for a file.
  EXPECT_EQ(request.workbooks,
            std::vector<std::filesystem::path>(c.workbooks.begin(), c.workbooks.end()));
}

INSTANTIATE_TEST_SUITE_P(Arguments, ProgramArgumentsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
