// tessavir-answers [--workbook WORKBOOK] [--] FILE...
// tessavir-answers -h | --help | --version
//
// The channel's answers read back, for scripts: each acknowledgement's lines
// and each notification's results workbook with its summary on standard
// output, what is odd or failed on standard error, the outcome in the exit
// status. Everything it says is Dutch, as the window is.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answers_run.h"
#include "base/utf8_path.h"
#include "cli/platform/command_line.h"
#include "cli/platform/console.h"
#include "conversion/messages.h"

namespace {

using tv::cli::writeText;

enum ExitStatus : int {
  kAccepted = 0,     // every declaration answered accepted, no file refused
  kNotAccepted = 1,  // a file or a declaration refused, or a declaration not (yet) accepted
  kUsage = 2,        // the command line was wrong
  kFailed = 3,       // an answer could not be read, or results not written; nothing written
  kUnexpected = 4,   // a failure of the program itself
};

// The program's own texts; the answers' are in answers/answer_messages.cpp.
constexpr std::string_view kUsageLine =
    "gebruik: tessavir-answers [--workbook WERKMAP] [--] BESTAND...\n";
constexpr std::string_view kMoreHelpLine = "meer uitleg: tessavir-answers --help\n";
constexpr std::string_view kHelpText =
    "gebruik: tessavir-answers [--workbook WERKMAP] [--] BESTAND...\n"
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
    "programma.\n";

// Each followed by what it names and a line break.
constexpr std::string_view kUnknownOption = "tessavir-answers: onbekende optie ";
constexpr std::string_view kUnexpectedFailure =
    "tessavir-answers: onverwachte fout in het programma: ";
constexpr std::string_view kUnknownCause = "onbekende oorzaak";
constexpr std::string_view kNoFile = "tessavir-answers: geen antwoord of map gegeven\n";
constexpr std::string_view kNoWorkbook = "tessavir-answers: --workbook zonder werkmap\n";
constexpr std::string_view kOneWorkbook = "tessavir-answers: één werkmap tegelijk\n";
constexpr std::string_view kWarning = "waarschuwing: ";

constexpr std::string_view kWorkbookOption = "--workbook";

std::string line(std::string_view a, std::string_view b = {}) {
  std::string text;
  text.reserve(a.size() + b.size() + 1);
  text.append(a).append(b).push_back('\n');
  return text;
}

struct CommandLine {
  bool help = false;
  bool version = false;
  tv::AnswersRequest request;
};

// std::nullopt, after saying why on standard error, when the arguments do
// not make a command.
std::optional<CommandLine> parse(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool options = true;
  std::optional<std::string> workbook;
  const auto setWorkbook = [&](std::string_view value) {
    if (workbook) {
      writeText(stderr, kOneWorkbook);
      return false;
    }
    if (value.empty()) {
      writeText(stderr, kNoWorkbook);
      return false;
    }
    workbook = std::string(value);
    return true;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      command.help = true;
    } else if (options && argument == "--version") {
      command.version = true;
    } else if (options && argument == kWorkbookOption) {
      if (i + 1 == arguments.size()) {
        writeText(stderr, kNoWorkbook);
        return std::nullopt;
      }
      if (!setWorkbook(arguments[++i])) return std::nullopt;
    } else if (options && argument.starts_with(std::string(kWorkbookOption) + "=")) {
      if (!setWorkbook(argument.substr(kWorkbookOption.size() + 1))) return std::nullopt;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      writeText(stderr, line(kUnknownOption, argument));
      return std::nullopt;
    } else {
      command.request.files.push_back(tv::pathFromUtf8(argument));
    }
  }
  if (command.help || command.version) return command;
  if (command.request.files.empty()) {
    writeText(stderr, kNoFile);
    return std::nullopt;
  }
  if (workbook) command.request.workbooks.push_back(tv::pathFromUtf8(*workbook));
  return command;
}

int run(const std::vector<std::string>& arguments) {
  const std::optional<CommandLine> command = parse(arguments);
  if (!command) {
    writeText(stderr, std::string(kUsageLine) + std::string(kMoreHelpLine));
    return kUsage;
  }
  if (command->help) {
    writeText(stdout, kHelpText);
    return kAccepted;
  }
  if (command->version) {
    writeText(stdout, "tessavir-answers " TESSAVIR_VERSION "\n");
    return kAccepted;
  }

  const tv::AnswersOutcome outcome = tv::runAnswers(command->request);
  std::string out;
  for (const tv::AnswerReport& report : outcome.reports) {
    for (const std::string& each : report.lines) out += line(each);
    if (report.kind == tv::AnswerReport::Kind::kNotification) {
      out += line(report.resultsWorkbook) + line(report.summary);
    }
  }
  writeText(stdout, out);
  std::string err;
  for (const tv::AnswersFailure& failure : outcome.failures) {
    err += line(failure.text);
    if (!failure.detail.empty()) err += line(tv::technicalDetail(failure.detail));
  }
  for (const std::string& warning : outcome.warnings) err += line(kWarning, warning);
  writeText(stderr, err);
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

int main(int argc, char** argv) {
  tv::cli::prepareStandardStreams();
  try {
    return run(tv::cli::commandLineArguments(argc, argv));
  } catch (const std::exception& e) {
    writeText(stderr, line(kUnexpectedFailure, e.what()));
  } catch (...) {
    writeText(stderr, line(kUnexpectedFailure, kUnknownCause));
  }
  return kUnexpected;
}
