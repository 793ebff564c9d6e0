// tessavir-convert [--check | --dry-run] [--strict] [--] WORKBOOK
// tessavir-convert -h | --help | --version
//
// The conversion without the window, for scripts: the same run, the file
// pair beside the workbook, the outcome on standard output or standard error
// and in the exit status. --check lists every problem of the workbook and
// writes nothing. Everything it says is Dutch, as the window is.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_pattern.h"
#include "base/utf8_path.h"
#include "cli/language_option.h"
#include "cli/platform/command_line.h"
#include "cli/platform/console.h"
#include "conversion/conversion_run.h"
#include "conversion/messages.h"
#include "conversion/run_stamp.h"
#include "texts/language_choice.h"
#include "texts/texts.h"

namespace {

using tv::cli::writeText;
using tv::N_;

// The help text spells these numbers out for scripts, so a change here needs one there. The
// outcome of --check is told with the first two alone.
enum ExitStatus : int {
  kSuccess = 0,
  kRefused = 1,      // the workbook was refused; nothing written
  kUsage = 2,        // the command line was wrong
  kWriteFailed = 3,  // the output could not be written; nothing left behind
  kUnexpected = 4,   // a failure of the program itself
};

// The program's own texts; the conversion's are in conversion/messages.cpp.
constexpr std::string_view kUsageLine =
    N_("gebruik: tessavir-convert [--check | --dry-run] [--strict] [--] WERKMAP\n");
constexpr std::string_view kMoreHelpLine = N_("meer uitleg: tessavir-convert --help\n");
constexpr std::string_view kHelpText =
    N_("gebruik: tessavir-convert [--check | --dry-run] [--strict] [--] WERKMAP\n"
    "         tessavir-convert -h | --help | --version\n"
    "\n"
    "Zet WERKMAP, een ingevulde werkmap gemaakt van dimona_template.xlsx, om in het\n"
    "Dimona-bestandenpaar FI.DIMN... (het gegevensbestand) en GO.DIMN... (het\n"
    "go-bestand), geschreven naast de werkmap, en toont hun twee namen, elk op een\n"
    "eigen regel, en op standaardfout hoeveel personen aangegeven zijn.\n"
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
    "  --taal TAAL  spreek TAAL: nl (Nederlands) of fr (Frans); zonder deze optie\n"
    "               de taal van TESSAVIR_TAAL, anders die van het systeem\n"
    "               (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), anders Nederlands\n"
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
    "volgende vrije volgnummer en zegt dat op standaardfout. Staat een persoon al\n"
    "in een gegevensbestand naast de werkmap, met dezelfde afzender, hetzelfde\n"
    "bestandstype, dezelfde werkgever en een overlappende periode, dan is dat een\n"
    "waarschuwing. Wat het systeem zelf meldt, volgt na \"technische details: \".\n"
    "\n"
    "Afsluitstatus: 0 geschreven, 1 werkmap geweigerd (melding op standaardfout),\n"
    "2 verkeerde opdrachtregel, 3 bestanden konden niet geschreven worden,\n"
    "4 onverwachte fout in het programma.\n"
    "Met --check: 0 als er geen fout is gevonden (met of zonder waarschuwingen),\n"
    "1 als er een is. Met --strict telt een waarschuwing als een fout.\n");

// Each followed by what it names and a line break.
constexpr std::string_view kUnknownOption = N_("tessavir-convert: onbekende optie ");

constexpr std::string_view kUnexpectedFailure =
    N_("tessavir-convert: onverwachte fout in het programma: ");
// Takes the place of an exception's own text when what was thrown is not a std::exception.
constexpr std::string_view kUnknownCause = N_("onbekende oorzaak");
constexpr std::string_view kOneWorkbook = N_("tessavir-convert: één werkmap tegelijk\n");
constexpr std::string_view kNoWorkbook = N_("tessavir-convert: geen werkmap gegeven\n");
constexpr std::string_view kCheckWithDryRun =
    N_("tessavir-convert: --check en --dry-run gaan niet samen (--check schrijft al niets)\n");
constexpr std::string_view kStrictRefused =
    N_("tessavir-convert: met --strict weigeren de waarschuwingen de werkmap; er is niets "
    "geschreven\n");
constexpr std::string_view kProgram = "tessavir-convert";
// Before each detail, on the lines under its problem.
constexpr std::string_view kDetailIndent = "  ";

// `a` followed by `b` and a line break.
std::string line(std::string_view a, std::string_view b = {}) {
  std::string text;
  text.reserve(a.size() + b.size() + 1);
  text.append(a).append(b).push_back('\n');
  return text;
}

// What parse gathers. Unless `help` or `version` is set, a command that parse returns has a
// workbook, and `check` and `dryRun` are not both true. run and check count on this when they
// dereference `workbook` without looking.
struct CommandLine {
  std::optional<std::string> language;  // --taal
  bool help = false;
  bool version = false;
  bool check = false;
  bool dryRun = false;
  bool strict = false;
  std::optional<std::filesystem::path> workbook;
};

// std::nullopt, after saying why on standard error, when the arguments do
// not make a command.
std::optional<CommandLine> parse(const std::vector<std::string>& arguments) {
  CommandLine command;
  // Cleared by the first "--", after which nothing is an option any more: "-- --check" names a
  // workbook called "--check".
  bool options = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (const auto language =
                   options ? tv::cli::takeLanguageOption(kProgram, arguments, i, command.language)
                           : tv::cli::LanguageOption::kNotIt;
               language != tv::cli::LanguageOption::kNotIt) {
      // The reason is already on standard error. A value that was taken needs no further step, as
      // `i` has been moved onto it.
      if (language == tv::cli::LanguageOption::kMissing) return std::nullopt;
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
      // Tested after the known options, so what arrives here starts with a dash and matches none
      // of them. A lone "-" is too short for this branch and counts as a workbook.
      writeText(stderr, line(tv::tr(kUnknownOption), argument));
      return std::nullopt;
    } else if (command.workbook) {
      // A second argument that is no option stops the parse, so that "a.xlsx b.xlsx" does not
      // quietly convert just one of the two.
      writeText(stderr, tv::tr(kOneWorkbook));
      return std::nullopt;
    } else {
      command.workbook = tv::pathFromUtf8(argument);
    }
  }
  // Help and version go before the checks on the combination: "--help --check --dry-run" shows the
  // help. An unknown option has already ended the parse in the loop, with or without them.
  if (command.help || command.version) return command;
  // Judged only after the loop, so the order in which the two options were given makes no
  // difference.
  if (command.check && command.dryRun) {
    writeText(stderr, tv::tr(kCheckWithDryRun));
    return std::nullopt;
  }
  if (!command.workbook) {
    writeText(stderr, tv::tr(kNoWorkbook));
    return std::nullopt;
  }
  return command;
}

// "fout: ..." or "waarschuwing: ...", then its details, indented.
void printProblem(std::FILE* stream, const tv::Problem& problem) {
  // The problem and its details are joined into one text and written with a single call, which
  // keeps them together on the stream.
  std::string text = line(tv::problemPrefix(problem.kind), problem.text);
  for (const std::string& detail : problem.details) text += line(kDetailIndent, detail);
  writeText(stream, text);
}

// The account in the system's or the reader's own words, when there is one,
// marked as such.
void printDetail(const tv::RunOutcome& outcome) {
  // Most of what calls this need not ask first: an empty detail prints nothing, not even an empty
  // line.
  if (outcome.detail.empty()) return;
  writeText(stderr, line(tv::technicalDetail(outcome.detail)));
}

// The outcome's box text without its title, as the window shows it, then
// the technical detail.
void printMessage(const tv::RunOutcome& outcome) {
  // Without a message the detail is not printed here either. check, which shows no message, calls
  // printDetail itself.
  if (outcome.message.text.empty()) return;
  writeText(stderr, line(outcome.message.text));
  printDetail(outcome);
}

// The problems besides the message, on standard error.
void printFurtherProblems(const tv::RunOutcome& outcome, bool strict) {
  for (const tv::Problem& problem : outcome.problems) printProblem(stderr, problem);
  // The run may list fewer problems than it found; this many were left out of outcome.problems.
  // trn picks the form of the sentence by that number, and the number itself is filled in
  // afterwards, so 12 gives "nog 12 problemen".
  if (outcome.problemsNotListed > 0) {
    const std::string_view form = tv::trn(
        "tessavir-convert: nog {aantal} problemen niet getoond; --check toont ze allemaal",
        "tessavir-convert: nog {aantal} problemen niet getoond; --check toont ze allemaal",
        outcome.problemsNotListed);
    writeText(stderr, line(tv::fillPattern(form, {{"aantal", std::to_string(outcome.problemsNotListed)}})));
  }
  // Refused without a single error means that the warnings did it, as with 0 errors and 2 warnings
  // under --strict. With an error among the problems the workbook is refused anyway, and this line
  // would point to the wrong cause.
  if (strict && outcome.kind == tv::RunOutcome::Kind::kRefused && outcome.fouten == 0) {
    writeText(stderr, tv::tr(kStrictRefused));
  }
}

// Every problem on standard output as it is found, then the counts.
int check(const CommandLine& command) {
  // The same run as a conversion, with dryRun set so that nothing is written. --strict is passed
  // on, as it decides whether warnings alone make the outcome a refusal.
  const tv::RunOutcome outcome = tv::runConversion(
      *command.workbook, tv::takeRunStamp(),
      {.dryRun = true, .strict = command.strict, .onProblem = [](const tv::Problem& problem) {
         // Called during the run, which puts the problems on standard output ahead of the closing
         // lines. outcome.problems is therefore not printed again afterwards.
         printProblem(stdout, problem);
       }});
  // Notes first, then the number of persons if the run succeeded, and the problem counts as the
  // last line whatever the outcome.
  std::string closing;
  for (const std::string& note : outcome.notes) closing += line(note);
  if (outcome.kind == tv::RunOutcome::Kind::kSuccess) {
    closing += line(tv::personCountText(outcome.personen, outcome.arbeiders));
  }
  closing += line(tv::problemCountText(outcome.fouten, outcome.waarschuwingen));
  writeText(stdout, closing);
  printDetail(outcome);
  // Only a refusal gives 1. Warnings without --strict leave the status at 0, however many were
  // printed.
  return outcome.kind == tv::RunOutcome::Kind::kRefused ? kRefused : kSuccess;
}

int run(const std::vector<std::string>& arguments) {
  std::optional<CommandLine> command = parse(arguments);
  // A language the program does not speak drops the command, which then ends in the usage lines
  // and status 2. It has to be settled before the help, the version or a run, so that what they
  // say is in the language asked for.
  if (command && !tv::cli::useLanguageAskedFor(kProgram, command->language)) command.reset();
  if (!command) {
    writeText(stderr, std::string(tv::tr(kUsageLine)) + std::string(tv::tr(kMoreHelpLine)));
    return kUsage;
  }
  if (command->help) {
    writeText(stdout, tv::tr(kHelpText));
    return kSuccess;
  }
  if (command->version) {
    // The version macro is joined to the text by the compiler and so has to be a string literal.
    writeText(stdout, "tessavir-convert " TESSAVIR_VERSION "\n");
    return kSuccess;
  }
  if (command->check) return check(*command);

  // No onProblem is given here: the problems are read from the outcome once the run is over, so
  // that the message can go before them.
  const tv::RunOutcome outcome =
      tv::runConversion(*command->workbook, tv::takeRunStamp(),
                        {.dryRun = command->dryRun, .strict = command->strict});
  if (outcome.kind == tv::RunOutcome::Kind::kSuccess) {
    // Standard output gets nothing but the two names, one to a line, so a script can read them
    // without sifting; the counts and remarks go to standard error. A dry run prints the names
    // here too.
    writeText(stdout, line(outcome.dataFileName) + line(outcome.goFileName));
    std::string information = line(tv::personCountText(outcome.personen, outcome.arbeiders));
    // Empty unless the run has something to say about the sequence number having moved.
    if (!outcome.sequenceMoved.empty()) information += line(outcome.sequenceMoved);
    writeText(stderr, information);
  }
  // Notes are shown whatever the outcome, ahead of any message.
  for (const std::string& note : outcome.notes) writeText(stderr, line(note));
  // The message comes before the other problems, the order the help text promises for a refused
  // workbook. A successful run passes through both calls too, which is how its warnings reach
  // standard error.
  printMessage(outcome);
  printFurtherProblems(outcome, command->strict);
  // There is no default, so a compiler can name a kind that is added without a status. kDeclined
  // and values outside the list fall through to kUnexpected.
  switch (outcome.kind) {
    case tv::RunOutcome::Kind::kSuccess:
      return kSuccess;
    case tv::RunOutcome::Kind::kRefused:
      return kRefused;
    case tv::RunOutcome::Kind::kWriteFailed:
      return kWriteFailed;
    case tv::RunOutcome::Kind::kDeclined:  // not asked: no confirmWarnings
      break;
  }
  return kUnexpected;
}

}  // namespace

// Streams first, since their mode must be set before the first write, then the language, so that
// even a complaint from parse is in the one the system asks for. --taal can still replace it in
// run.
int main(int argc, char** argv) {
  tv::cli::prepareStandardStreams();
  tv::useLanguage(tv::requestedLanguage());
  try {
    // Fetching the arguments is inside the try too, so that an exception there becomes a message
    // and status 4.
    return run(tv::cli::commandLineArguments(argc, argv));
  } catch (const std::exception& e) {
    writeText(stderr, line(tv::tr(kUnexpectedFailure), e.what()));
  } catch (...) {
    writeText(stderr, line(tv::tr(kUnexpectedFailure), tv::tr(kUnknownCause)));
  }
  return kUnexpected;
}
