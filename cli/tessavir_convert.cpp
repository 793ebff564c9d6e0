// tessavir-convert [--dry-run] WORKBOOK
//
// The conversion without the window, for scripts: the same run, the file
// pair beside the workbook, the outcome on standard output or standard error
// and in the exit status.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/conversion_run.h"
#include "conversion/run_stamp.h"

namespace {

enum ExitStatus : int {
  kSuccess = 0,
  kRefused = 1,      // the workbook was refused; nothing written
  kUsage = 2,        // the command line was wrong
  kWriteFailed = 3,  // the output could not be written; nothing left behind
  kUnexpected = 4,   // a failure of the program itself
};

constexpr std::string_view kUsageText =
    "Usage: tessavir-convert [--dry-run] WORKBOOK\n"
    "\n"
    "Converts WORKBOOK into the Dimona file pair FI.DIMN... and GO.DIMN..., written\n"
    "beside it, and prints the data file's name and the go file's name, each on a\n"
    "line of its own.\n"
    "\n"
    "  --dry-run  do everything except writing; print the names it would write\n"
    "  --help     show this text\n"
    "  --         end of options: the next argument is the workbook\n"
    "\n"
    "Exit status: 0 written, 1 workbook refused (message on standard error),\n"
    "2 wrong command line, 3 output could not be written, 4 unexpected failure.\n";

struct CommandLine {
  bool help = false;
  bool dryRun = false;
  std::optional<std::filesystem::path> workbook;
};

// std::nullopt when the arguments do not make a command.
std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine command;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && argument == "--help") {
      command.help = true;
    } else if (options && argument == "--dry-run") {
      command.dryRun = true;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      std::fprintf(stderr, "tessavir-convert: unknown option %s\n", argv[i]);
      return std::nullopt;
    } else if (command.workbook) {
      std::fprintf(stderr, "tessavir-convert: only one workbook at a time\n");
      return std::nullopt;
    } else {
      command.workbook = std::filesystem::path(argument);
    }
  }
  if (!command.help && !command.workbook) {
    std::fprintf(stderr, "tessavir-convert: no workbook given\n");
    return std::nullopt;
  }
  return command;
}

// The outcome's box text without its title; with an English account, the
// box's first line and then that account.
void printMessage(const tv::RunOutcome& outcome) {
  const std::string& text = outcome.message.text;
  if (outcome.detail.empty()) {
    std::fprintf(stderr, "%s\n", text.c_str());
  } else {
    std::fprintf(stderr, "%s\n%s\n", text.substr(0, text.find('\n')).c_str(),
                 outcome.detail.c_str());
  }
}

int run(int argc, char** argv) {
  const std::optional<CommandLine> command = parse(argc, argv);
  if (!command) {
    std::fputs(kUsageText.data(), stderr);
    return kUsage;
  }
  if (command->help) {
    std::fputs(kUsageText.data(), stdout);
    return kSuccess;
  }

  const tv::RunOutcome outcome =
      tv::runConversion(*command->workbook, tv::takeRunStamp(), {.dryRun = command->dryRun});
  switch (outcome.kind) {
    case tv::RunOutcome::Kind::kSuccess:
      std::printf("%s\n%s\n", outcome.dataFileName.c_str(), outcome.goFileName.c_str());
      return kSuccess;
    case tv::RunOutcome::Kind::kRefused:
      printMessage(outcome);
      return kRefused;
    case tv::RunOutcome::Kind::kWriteFailed:
      printMessage(outcome);
      return kWriteFailed;
  }
  return kUnexpected;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessavir-convert: unexpected failure: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "tessavir-convert: unexpected failure\n");
  }
  return kUnexpected;
}
