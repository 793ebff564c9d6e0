// tessavir-answers [--workbook WORKBOOK] [--] FILE...
// tessavir-answers -h | --help | --version
//
// The channel's answers read back, for scripts: each acknowledgement's lines
// and each notification's results workbook with its summary on standard
// output, what is odd or failed on standard error, the outcome in the exit
// status. It speaks Dutch or French, as the window does.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answers_run.h"
#include "base/utf8_path.h"
#include "cli/language_option.h"
#include "cli/platform/command_line.h"
#include "cli/platform/console.h"
#include "conversion/messages.h"
#include "texts/language_choice.h"
#include "texts/texts.h"

namespace {

using tv::cli::writeText;
using tv::N_;

// Scripts see these numbers and the help text spells them out, so the two have to change together.
// --help and --version also end with kAccepted.
enum ExitStatus : int {
  kAccepted = 0,     // every declaration answered accepted, no file refused
  kNotAccepted = 1,  // a file or a declaration refused, or a declaration not (yet) accepted
  kUsage = 2,        // the command line was wrong
  kFailed = 3,       // an answer could not be read, or results not written; nothing written
  kUnexpected = 4,   // a failure of the program itself
};

// The program's own texts; the answers' are in answers/answer_messages.cpp.
constexpr std::string_view kUsageLine =
    N_("gebruik: tessavir-answers [--workbook WERKMAP] [--] BESTAND...\n");
constexpr std::string_view kMoreHelpLine = N_("meer uitleg: tessavir-answers --help\n");
constexpr std::string_view kHelpText =
    N_("gebruik: tessavir-answers [--workbook WERKMAP] [--] BESTAND...\n"
    "         tessavir-answers -h | --help | --version\n"
    "\n"
    "Leest de antwoorden van Dimona op verstuurde bestanden. Een BESTAND is een\n"
    "antwoord of een map (alle antwoorden erin). Een antwoord wordt herkend aan zijn\n"
    "inhoud: een ontvangstbevestiging (ACRF, FO.ACRF...) of een notificatie\n"
    "(NOTIFICATION, FO.NOTI...). De bijbehorende bestanden FS... en GO... worden\n"
    "overgeslagen.\n"
    "\n"
    "Per ontvangstbevestiging: een regel per verstuurd gegevensbestand, ontvangen of\n"
    "geweigerd; een geweigerd bestand met zijn foutcodes en hun omschrijving.\n"
    "Per notificatie: een resultatenbestand ernaast, met de naam van de notificatie\n"
    "en .xlsx erachter (een vorig wordt vervangen); op standaarduitvoer zijn naam op\n"
    "een eigen regel en daaronder de aantallen, zoals \"12 aangiften: 10 aanvaard,\n"
    "1 aanvaard met waarschuwing, 1 geweigerd\". Ligt het gegevensbestand waarop\n"
    "geantwoord wordt naast het antwoord (of naast WERKMAP), dan staat ook wie geen\n"
    "antwoord kreeg in het resultatenbestand, als \"geen antwoord\".\n"
    "\n"
    "  --workbook WERKMAP  de werkmap waarvan de bestanden gemaakt zijn: elke\n"
    "                      aangifte krijgt haar lijn, naam en voornaam uit de\n"
    "                      werkmap, gezocht op het rijksregisternummer\n"
    "  --taal TAAL         spreek TAAL: nl (Nederlands) of fr (Frans); zonder deze\n"
    "                      optie de taal van TESSAVIR_TAAL, anders die van het\n"
    "                      systeem (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), anders\n"
    "                      Nederlands\n"
    "  -h, --help          toon deze uitleg\n"
    "  --version           toon de versie\n"
    "  --                  einde van de opties: wat volgt zijn bestanden\n"
    "\n"
    "Wat vreemd is aan een antwoord (een onbekende resultaatcode, een Dimona-nummer\n"
    "dat geen 12 cijfers heeft, een antwoord voor een andere werkgever) staat in de\n"
    "kolom Opmerking en als \"waarschuwing: \"-regel op standaardfout. Kan een\n"
    "antwoord of de werkmap niet gelezen worden, of een resultatenbestand niet\n"
    "geschreven, dan staat de reden op standaardfout en wordt er niets geschreven;\n"
    "wat het systeem zelf meldt, volgt na \"technische details: \".\n"
    "\n"
    "Afsluitstatus: 0 elke beantwoorde aangifte aanvaard (met of zonder\n"
    "waarschuwing) en geen bestand geweigerd, 1 een bestand of aangifte geweigerd\n"
    "of nog niet aanvaard (te valideren, voorlopig antwoord, time-out, onbekend),\n"
    "2 verkeerde opdrachtregel, 3 een antwoord of de werkmap kon niet gelezen of\n"
    "een resultatenbestand niet geschreven worden, 4 onverwachte fout in het\n"
    "programma.\n");

// Each followed by what it names and a line break.
constexpr std::string_view kUnknownOption = N_("tessavir-answers: onbekende optie ");
constexpr std::string_view kUnexpectedFailure =
    N_("tessavir-answers: onverwachte fout in het programma: ");
// Follows kUnexpectedFailure when what was thrown carries no text of its own.
constexpr std::string_view kUnknownCause = N_("onbekende oorzaak");
constexpr std::string_view kNoFile = N_("tessavir-answers: geen antwoord of map gegeven\n");
constexpr std::string_view kNoWorkbook = N_("tessavir-answers: --workbook zonder werkmap\n");
constexpr std::string_view kOneWorkbook = N_("tessavir-answers: één werkmap tegelijk\n");
constexpr std::string_view kWarning = N_("waarschuwing: ");

constexpr std::string_view kWorkbookOption = "--workbook";
// Fills {programma} in what the language option says on standard error.
constexpr std::string_view kProgram = "tessavir-answers";

// `a` followed by `b` and a line break, for which the extra 1 is reserved. With `b` left out,
// line("x") gives "x\n".
std::string line(std::string_view a, std::string_view b = {}) {
  std::string text;
  text.reserve(a.size() + b.size() + 1);
  text.append(a).append(b).push_back('\n');
  return text;
}

// What parse gathers. With `help` or `version` set, `request` may hold no files and lacks the
// workbook, so run looks at those two flags before it uses `request`.
struct CommandLine {
  std::optional<std::string> language;  // --taal
  bool help = false;
  bool version = false;
  tv::AnswersRequest request;
};

// std::nullopt, after saying why on standard error, when the arguments do
// not make a command.
std::optional<CommandLine> parse(const std::vector<std::string>& arguments) {
  CommandLine command;
  // True until the first "--". From then on each argument is a file, even one that reads "--help"
  // or a second "--".
  bool options = true;
  std::optional<std::string> workbook;
  // Both spellings of the option come through here, so a second workbook is refused whichever way
  // it is written, and so is an empty value such as "--workbook=".
  const auto setWorkbook = [&](std::string_view value) {
    if (workbook) {
      writeText(stderr, tv::tr(kOneWorkbook));
      return false;
    }
    if (value.empty()) {
      writeText(stderr, tv::tr(kNoWorkbook));
      return false;
    }
    workbook = std::string(value);
    return true;
  };
  // An option that takes its value from the next argument moves `i` onto that value itself; the
  // ++i here then steps past it.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      command.help = true;
    } else if (options && argument == "--version") {
      command.version = true;
    } else if (const auto language =
                   options ? tv::cli::takeLanguageOption(kProgram, arguments, i, command.language)
                           : tv::cli::LanguageOption::kNotIt;
               language != tv::cli::LanguageOption::kNotIt) {
      // takeLanguageOption has already said what is missing. When the option was taken there is
      // nothing left to do: its value is in command.language and `i` is at its last argument.
      if (language == tv::cli::LanguageOption::kMissing) return std::nullopt;
    } else if (options && argument == kWorkbookOption) {
      // As the last argument the option has no value, and ++i below would index past the end.
      if (i + 1 == arguments.size()) {
        writeText(stderr, tv::tr(kNoWorkbook));
        return std::nullopt;
      }
      // The next argument is the value whatever it looks like: "--workbook --help" names a
      // workbook called "--help".
      if (!setWorkbook(arguments[++i])) return std::nullopt;
    } else if (options && argument.starts_with(std::string(kWorkbookOption) + "=")) {
      // The option's 10 characters and the "=" are skipped, so in "--workbook=a.xlsx" the value
      // starts at position 11.
      if (!setWorkbook(argument.substr(kWorkbookOption.size() + 1))) return std::nullopt;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      // Reached only when something follows the dash; a lone "-" is one character long and is
      // taken as a file.
      writeText(stderr, line(tv::tr(kUnknownOption), argument));
      return std::nullopt;
    } else {
      command.request.files.push_back(tv::pathFromUtf8(argument));
    }
  }
  // Help and version need no file, so they leave before that is checked. The whole line has been
  // parsed by now: "--help --foo" is still refused for its unknown option.
  if (command.help || command.version) return command;
  if (command.request.files.empty()) {
    writeText(stderr, tv::tr(kNoFile));
    return std::nullopt;
  }
  // At most one workbook goes in, as setWorkbook refuses a second.
  if (workbook) command.request.workbooks.push_back(tv::pathFromUtf8(*workbook));
  return command;
}

int run(const std::vector<std::string>& arguments) {
  std::optional<CommandLine> command = parse(arguments);
  // A language the program does not speak makes the command line wrong like any other mistake:
  // usage lines and status 2. This comes before the help is shown, so that "--help --taal fr"
  // answers in French. What parse itself says comes earlier and is still in the language main set.
  if (command && !tv::cli::useLanguageAskedFor(kProgram, command->language)) command.reset();
  if (!command) {
    writeText(stderr, std::string(tv::tr(kUsageLine)) + std::string(tv::tr(kMoreHelpLine)));
    return kUsage;
  }
  if (command->help) {
    writeText(stdout, tv::tr(kHelpText));
    return kAccepted;
  }
  if (command->version) {
    // TESSAVIR_VERSION has to be a string literal, since the compiler joins it to the ones beside
    // it.
    writeText(stdout, "tessavir-answers " TESSAVIR_VERSION "\n");
    return kAccepted;
  }

  const tv::AnswersOutcome outcome = tv::runAnswers(command->request);
  // The reports are gathered and written in one go, before the failures and warnings go to
  // standard error.
  std::string out;
  for (const tv::AnswerReport& report : outcome.reports) {
    for (const std::string& each : report.lines) out += line(each);
    // Only a notification has a results workbook to name; the name and the summary come under the
    // report's own lines.
    if (report.kind == tv::AnswerReport::Kind::kNotification) {
      out += line(report.resultsWorkbook) + line(report.summary);
    }
  }
  writeText(stdout, out);
  std::string err;
  // Failures come before warnings, each with its technical detail, if it has one, on the line
  // right below it.
  for (const tv::AnswersFailure& failure : outcome.failures) {
    err += line(failure.text);
    if (!failure.detail.empty()) err += line(tv::technicalDetail(failure.detail));
  }
  for (const std::string& warning : outcome.warnings) err += line(tv::tr(kWarning), warning);
  writeText(stderr, err);
  // With no default, a compiler can point out a kind added later without a case here. A value that
  // matches no case ends as kUnexpected.
  switch (outcome.kind) {
    case tv::AnswersOutcome::Kind::kAccepted:
      return kAccepted;
    case tv::AnswersOutcome::Kind::kNotAccepted:
      return kNotAccepted;
    case tv::AnswersOutcome::Kind::kFailed:
      return kFailed;
  }
  return kUnexpected;
}

}  // namespace

// The streams are readied before anything is written, and the language is set before the arguments
// are parsed, so that complaints about a wrong command line are already in it.
int main(int argc, char** argv) {
  tv::cli::prepareStandardStreams();
  tv::useLanguage(tv::requestedLanguage());
  try {
    // The arguments are fetched inside the try as well, so a failure there also ends in a message
    // and status 4.
    return run(tv::cli::commandLineArguments(argc, argv));
  } catch (const std::exception& e) {
    writeText(stderr, line(tv::tr(kUnexpectedFailure), e.what()));
  } catch (...) {
    writeText(stderr, line(tv::tr(kUnexpectedFailure), tv::tr(kUnknownCause)));
  }
  return kUnexpected;
}
