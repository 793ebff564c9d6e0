// tessavir-convert [--check | --dry-run] [--strict] [--] WORKBOOK
// tessavir-convert -h | --help | --version
//
// The conversion without the window, for scripts: the same run, the file
// pair beside the workbook, the outcome on standard output or standard error
// and in the exit status. --check lists every problem of the workbook and
// writes nothing. Everything it says is Dutch, as the window is.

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

// The program's own texts; the conversion's are in conversion/messages.cpp.
constexpr std::string_view kUsageLine =
    "gebruik: tessavir-convert [--check | --dry-run] [--strict] [--] WERKMAP\n";
constexpr std::string_view kMoreHelpLine = "meer uitleg: tessavir-convert --help\n";
constexpr std::string_view kHelpText =
    "gebruik: tessavir-convert [--check | --dry-run] [--strict] [--] WERKMAP\n"
    "         tessavir-convert -h | --help | --version\n"
    "\n"
    "Zet WERKMAP, een ingevulde werkmap gemaakt van dimona_template.xlsx, om in het\n"
    "Dimona-bestandenpaar FI.DIMN... (het gegevensbestand) en GO.DIMN... (het\n"
    "go-bestand), geschreven naast de werkmap, en toont hun twee namen, elk op een\n"
    "eigen regel.\n"
    "\n"
    "  --check      lees en controleer de hele werkmap en schrijf niets; toon elk\n"
    "               probleem op standaarduitvoer, in de volgorde van het werkblad\n"
    "               (lijn 2 eerst), op een regel die begint met \"fout: \" of\n"
    "               \"waarschuwing: \", met de uitleg eronder op regels die met\n"
    "               twee spaties beginnen; daarna een regel met de aantallen\n"
    "  --dry-run    doe alles behalve schrijven; toon de namen die geschreven\n"
    "               zouden worden\n"
    "  --strict     ook een waarschuwing weigert de werkmap: er wordt niets\n"
    "               geschreven\n"
    "  -h, --help   toon deze uitleg\n"
    "  --version    toon de versie\n"
    "  --           einde van de opties: wat volgt is de werkmap\n"
    "\n"
    "--check en --dry-run gaan niet samen: --check schrijft al niets. Met --help of\n"
    "--version toont het programma alleen die tekst en doet het verder niets.\n"
    "\n"
    "Elk probleem noemt zijn cel of lijn. Een fout weigert de werkmap: er wordt\n"
    "niets geschreven. Een waarschuwing laat de bestanden schrijven, maar Dimona zal\n"
    "een aangifte waarschijnlijk weigeren, of de werkmap zegt waarschijnlijk niet\n"
    "wat bedoeld was. Een omzetting toont haar waarschuwingen op standaardfout als\n"
    "\"waarschuwing: \"-regels. Wordt de werkmap geweigerd, dan staat de melding van\n"
    "de eerste fout eerst op standaardfout, met haar uitleg eronder, en daarna de\n"
    "andere problemen als \"fout: \"- en \"waarschuwing: \"-regels. Bestond er al een\n"
    "gegevensbestand met het volgnummer van cel F2, dan neemt de omzetting het\n"
    "volgende vrije volgnummer en zegt dat op standaardfout. Wat het systeem zelf\n"
    "meldt, volgt na \"technische details: \".\n"
    "\n"
    "Afsluitstatus: 0 geschreven, 1 werkmap geweigerd (melding op standaardfout),\n"
    "2 verkeerde opdrachtregel, 3 bestanden konden niet geschreven worden,\n"
    "4 onverwachte fout in het programma.\n"
    "Met --check: 0 als er geen fout is gevonden (met of zonder waarschuwingen),\n"
    "1 als er een is. Met --strict telt een waarschuwing als een fout.\n";

constexpr const char* kUnknownOption = "tessavir-convert: onbekende optie %s\n";
constexpr const char* kOneWorkbook = "tessavir-convert: één werkmap tegelijk\n";
constexpr const char* kNoWorkbook = "tessavir-convert: geen werkmap gegeven\n";
constexpr const char* kCheckWithDryRun =
    "tessavir-convert: --check en --dry-run gaan niet samen (--check schrijft al niets)\n";
constexpr const char* kNotListed =
    "tessavir-convert: nog %zu problemen niet getoond; --check toont ze allemaal\n";
constexpr const char* kStrictRefused =
    "tessavir-convert: met --strict weigeren de waarschuwingen de werkmap; er is niets "
    "geschreven\n";
constexpr const char* kUnexpectedFailure =
    "tessavir-convert: onverwachte fout in het programma: %s\n";
// Before each detail, on the lines under its problem.
constexpr const char* kDetailIndent = "  ";

struct CommandLine {
  bool help = false;
  bool version = false;
  bool check = false;
  bool dryRun = false;
  bool strict = false;
  std::optional<std::filesystem::path> workbook;
};

// std::nullopt, after saying why on standard error, when the arguments do
// not make a command.
std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine command;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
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
      std::fprintf(stderr, kUnknownOption, argv[i]);
      return std::nullopt;
    } else if (command.workbook) {
      std::fputs(kOneWorkbook, stderr);
      return std::nullopt;
    } else {
      command.workbook = std::filesystem::path(argument);
    }
  }
  if (command.help || command.version) return command;
  if (command.check && command.dryRun) {
    std::fputs(kCheckWithDryRun, stderr);
    return std::nullopt;
  }
  if (!command.workbook) {
    std::fputs(kNoWorkbook, stderr);
    return std::nullopt;
  }
  return command;
}

// "fout: ..." or "waarschuwing: ...", then its details, indented.
void printProblem(std::FILE* stream, const tv::Problem& problem) {
  const std::string_view kind = tv::problemKindText(problem.kind);
  std::fprintf(stream, "%.*s: %s\n", static_cast<int>(kind.size()), kind.data(),
               problem.text.c_str());
  for (const std::string& detail : problem.details) {
    std::fprintf(stream, "%s%s\n", kDetailIndent, detail.c_str());
  }
}

// The account in the system's or the reader's own words, when there is one,
// marked as such.
void printDetail(const tv::RunOutcome& outcome) {
  if (outcome.detail.empty()) return;
  std::fprintf(stderr, "%s\n", tv::technicalDetail(outcome.detail).c_str());
}

// The outcome's box text without its title, as the window shows it, then
// the technical detail.
void printMessage(const tv::RunOutcome& outcome) {
  if (outcome.message.text.empty()) return;
  std::fprintf(stderr, "%s\n", outcome.message.text.c_str());
  printDetail(outcome);
}

// The problems besides the message, on standard error.
void printFurtherProblems(const tv::RunOutcome& outcome, bool strict) {
  for (const tv::Problem& problem : outcome.problems) printProblem(stderr, problem);
  if (outcome.problemsNotListed > 0) std::fprintf(stderr, kNotListed, outcome.problemsNotListed);
  if (strict && outcome.kind == tv::RunOutcome::Kind::kRefused && outcome.fouten == 0) {
    std::fputs(kStrictRefused, stderr);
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
  printDetail(outcome);
  return outcome.kind == tv::RunOutcome::Kind::kRefused ? kRefused : kSuccess;
}

int run(int argc, char** argv) {
  const std::optional<CommandLine> command = parse(argc, argv);
  if (!command) {
    std::fputs(kUsageLine.data(), stderr);
    std::fputs(kMoreHelpLine.data(), stderr);
    return kUsage;
  }
  if (command->help) {
    std::fputs(kHelpText.data(), stdout);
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
    if (!outcome.sequenceMoved.empty()) std::fprintf(stderr, "%s\n", outcome.sequenceMoved.c_str());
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
    std::fprintf(stderr, kUnexpectedFailure, e.what());
  } catch (...) {
    std::fprintf(stderr, kUnexpectedFailure, "onbekende oorzaak");
  }
  return kUnexpected;
}
