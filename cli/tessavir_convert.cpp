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

#include "cli/platform/command_line.h"
#include "cli/platform/console.h"
#include "conversion/conversion_run.h"
#include "conversion/messages.h"
#include "conversion/run_stamp.h"
#include "conversion/utf8_path.h"

namespace {

using tv::cli::writeText;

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
      writeText(stderr, "tessavir-convert: unknown option " + std::string(argument) + "\n");
      return std::nullopt;
    } else if (command.workbook) {
      writeText(stderr, "tessavir-convert: only one workbook at a time\n");
      return std::nullopt;
    } else {
      command.workbook = tv::pathFromUtf8(argument);
    }
  }
  if (!command.help && !command.version && !command.workbook) {
    writeText(stderr, "tessavir-convert: no workbook given\n");
    return std::nullopt;
  }
  return command;
}

// "fout: ..." or "waarschuwing: ...".
void printProblem(std::FILE* stream, const tv::Problem& problem) {
  writeText(stream, std::string(tv::problemKindText(problem.kind)) + ": " + problem.text + "\n");
}

// The outcome's box text without its title; with an English account, the
// box's first line and then that account.
void printMessage(const tv::RunOutcome& outcome) {
  const std::string& text = outcome.message.text;
  if (text.empty()) return;
  if (outcome.detail.empty()) {
    writeText(stderr, text + "\n");
  } else {
    writeText(stderr, text.substr(0, text.find('\n')) + "\n" + outcome.detail + "\n");
  }
}

// The problems besides the message, on standard error.
void printFurtherProblems(const tv::RunOutcome& outcome, bool strict) {
  for (const tv::Problem& problem : outcome.problems) printProblem(stderr, problem);
  if (outcome.problemsNotListed > 0) {
    writeText(stderr, "tessavir-convert: " + std::to_string(outcome.problemsNotListed) +
                          " more problems not shown; --check lists them all\n");
  }
  if (strict && outcome.kind == tv::RunOutcome::Kind::kRefused && outcome.fouten == 0) {
    writeText(stderr,
              "tessavir-convert: --strict: the warnings refuse the workbook; nothing written\n");
  }
}

// Every problem on standard output as it is found, then the counts.
int check(const CommandLine& command) {
  const tv::RunOutcome outcome = tv::runConversion(
      *command.workbook, tv::takeRunStamp(),
      {.dryRun = true, .strict = command.strict, .onProblem = [](const tv::Problem& problem) {
         printProblem(stdout, problem);
       }});
  writeText(stdout, tv::problemCountText(outcome.fouten, outcome.waarschuwingen) + "\n");
  if (!outcome.detail.empty()) writeText(stderr, outcome.detail + "\n");
  return outcome.kind == tv::RunOutcome::Kind::kRefused ? kRefused : kSuccess;
}

int run(int argc, char** argv) {
  const std::optional<CommandLine> command = parse(argc, argv);
  if (!command) {
    writeText(stderr, kUsageText);
    return kUsage;
  }
  if (command->help) {
    writeText(stdout, kUsageText);
    return kSuccess;
  }
  if (command->version) {
    writeText(stdout, "tessavir-convert " TESSAVIR_VERSION "\n");
    return kSuccess;
  }
  if (command->check) return check(*command);

  const tv::RunOutcome outcome =
      tv::runConversion(*command->workbook, tv::takeRunStamp(),
                        {.dryRun = command->dryRun, .strict = command->strict});
  if (outcome.kind == tv::RunOutcome::Kind::kSuccess) {
    writeText(stdout, outcome.dataFileName + "\n" + outcome.goFileName + "\n");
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
  tv::cli::prepareStandardStreams();
  try {
    tv::cli::Utf8Arguments arguments(argc, argv);
    return run(arguments.argc(), arguments.argv());
  } catch (const std::exception& e) {
    writeText(stderr, std::string("tessavir-convert: unexpected failure: ") + e.what() + "\n");
  } catch (...) {
    writeText(stderr, "tessavir-convert: unexpected failure\n");
  }
  return kUnexpected;
}
