// tessavir-convert [--check] [--dry-run] [--strict] WORKBOOK
// tessavir-convert --help | --version
//
// The conversion without the window, for scripts: the same run, the file
// pair beside the workbook, the outcome on standard output or standard error
// and in the exit status. --check lists every problem of the workbook and
// writes nothing.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/conversion_run.h"
#include "conversion/messages.h"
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
    "Usage: tessavir-convert [--check] [--dry-run] [--strict] WORKBOOK\n"
    "\n"
    "Converts WORKBOOK into the Dimona file pair FI.DIMN... and GO.DIMN..., written\n"
    "beside it, and prints the data file's name and the go file's name, each on a\n"
    "line of its own.\n"
    "\n"
    "  --check    read and check the whole workbook and write nothing; print every\n"
    "             problem on standard output, one per line in sheet order (row 2\n"
    "             first), each beginning with \"fout: \" or \"waarschuwing: \", then\n"
    "             a line with the counts\n"
    "  --dry-run  do everything except writing; print the names it would write\n"
    "  --strict   a warning refuses the workbook too: nothing is written\n"
    "  --help     show this text\n"
    "  --version  print the version\n"
    "  --         end of options: the next argument is the workbook\n"
    "\n"
    "Problems name their cell or row, in Dutch. A fout refuses the workbook and\n"
    "nothing is written. A waarschuwing (warning) means the files are written, but\n"
    "Dimona will most likely refuse a declaration, or the workbook most likely does\n"
    "not say what was meant; a national number that lost its leading zero by being\n"
    "typed as a number is declared with the zero restored, and warned about.\n"
    "A conversion prints its warnings on standard error as \"waarschuwing: \" lines.\n"
    "When the workbook is refused, the first fout's message comes first on standard\n"
    "error, then the further problems as \"fout: \" and \"waarschuwing: \" lines.\n"
    "\n"
    "Exit status: 0 written, 1 workbook refused (message on standard error),\n"
    "2 wrong command line, 3 output could not be written, 4 unexpected failure.\n"
    "With --check: 0 when no fout was found (warnings or not), 1 when one was.\n"
    "With --strict a warning counts as a fout.\n";

struct CommandLine {
  bool help = false;
  bool version = false;
  bool check = false;
  bool dryRun = false;
  bool strict = false;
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
    } else if (options && argument == "--version") {
      command.version = true;
    } else if (options && argument == "--check") {
      command.check = true;
    } else if (options && argument == "--dry-run") {
      command.dryRun = true;
    } else if (options && argument == "--strict") {
      command.strict = true;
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
  if (!command.help && !command.version && !command.workbook) {
    std::fprintf(stderr, "tessavir-convert: no workbook given\n");
    return std::nullopt;
  }
  return command;
}

// "fout: ..." or "waarschuwing: ...".
void printProblem(std::FILE* stream, const tv::Problem& problem) {
  const std::string_view kind = tv::problemKindText(problem.kind);
  std::fprintf(stream, "%.*s: %s\n", static_cast<int>(kind.size()), kind.data(),
               problem.text.c_str());
}

// The outcome's box text without its title; with an English account, the
// box's first line and then that account.
void printMessage(const tv::RunOutcome& outcome) {
  const std::string& text = outcome.message.text;
  if (text.empty()) return;
  if (outcome.detail.empty()) {
    std::fprintf(stderr, "%s\n", text.c_str());
  } else {
    std::fprintf(stderr, "%s\n%s\n", text.substr(0, text.find('\n')).c_str(),
                 outcome.detail.c_str());
  }
}

// The problems besides the message, on standard error.
void printFurtherProblems(const tv::RunOutcome& outcome, bool strict) {
  for (const tv::Problem& problem : outcome.problems) printProblem(stderr, problem);
  if (outcome.problemsNotListed > 0) {
    std::fprintf(stderr, "tessavir-convert: %zu more problems not shown; --check lists them all\n",
                 outcome.problemsNotListed);
  }
  if (strict && outcome.kind == tv::RunOutcome::Kind::kRefused && outcome.fouten == 0) {
    std::fputs("tessavir-convert: --strict: the warnings refuse the workbook; nothing written\n",
               stderr);
  }
}

// Every problem on standard output as it is found, then the counts.
int check(const CommandLine& command) {
  const tv::RunOutcome outcome = tv::runConversion(
      *command.workbook, tv::takeRunStamp(),
      {.dryRun = true, .strict = command.strict, .onProblem = [](const tv::Problem& problem) {
         printProblem(stdout, problem);
       }});
  std::printf("%s\n", tv::problemCountText(outcome.fouten, outcome.waarschuwingen).c_str());
  if (!outcome.detail.empty()) std::fprintf(stderr, "%s\n", outcome.detail.c_str());
  return outcome.kind == tv::RunOutcome::Kind::kRefused ? kRefused : kSuccess;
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
  if (command->version) {
    std::puts("tessavir-convert " TESSAVIR_VERSION);
    return kSuccess;
  }
  if (command->check) return check(*command);

  const tv::RunOutcome outcome =
      tv::runConversion(*command->workbook, tv::takeRunStamp(),
                        {.dryRun = command->dryRun, .strict = command->strict});
  if (outcome.kind == tv::RunOutcome::Kind::kSuccess) {
    std::printf("%s\n%s\n", outcome.dataFileName.c_str(), outcome.goFileName.c_str());
  }
  printMessage(outcome);
  printFurtherProblems(outcome, command->strict);
  switch (outcome.kind) {
    case tv::RunOutcome::Kind::kSuccess:
      return kSuccess;
    case tv::RunOutcome::Kind::kRefused:
      return kRefused;
    case tv::RunOutcome::Kind::kWriteFailed:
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
