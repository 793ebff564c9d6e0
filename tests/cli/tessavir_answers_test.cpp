// tessavir-answers end to end: the real program, run in a fresh folder.

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "tests/answers/answer_texts.h"
#include "tests/answers/results_sheet.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::acknowledgementXml;
using testing::kAcknowledgementName;
using testing::kDataName;
using testing::kMaes;
using testing::kNotificationName;
using testing::kPeeters;
using testing::notificationXml;
using testing::TempDir;
using testing::writeBytes;

// The path comes from the build as a macro in UTF-8.
std::filesystem::path answersProgram() { return pathFromUtf8(TESSAVIR_ANSWERS); }

// A workbook declaring Peeters on row 6.
std::string workbookBytes() {
  testing::MiniWorkbook book;
  book.sheetData = testing::row(6, {{"A", "s:85073003328"}, {"B", "s:Peeters"}, {"C", "s:Jan"}});
  return book.bytes();
}

// One run of the program with all that can be seen of it. The statuses in the table are 0 for a
// normal run, also with warnings, 1 when a declaration or a whole file was refused, 2 for a wrong
// command line and 3 for a file that is no readable answer.
struct AnswersCliCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // in the folder "antwoorden"
  std::vector<std::string> args;  // "FOLDER" the folder, "WORKBOOK" a workbook beside it
  int status;
  std::string out;  // a regular expression
  std::string err;  // a regular expression
  bool written;     // the results workbook of kNotificationName is written
};

void PrintTo(const AnswersCliCase& c, std::ostream* os) { *os << c.name; }

// Printed after the specific error when the command line is wrong. The brackets and dots are
// escaped because the text is used as a regular expression.
const std::string kUsage =
    R"(gebruik: tessavir-answers \[--workbook WERKMAP\] \[--\] BESTAND\.\.\.\n)"
    R"(meer uitleg: tessavir-answers --help\n)";
// Only the opening lines are fixed. The closing [^]* accepts the rest over several lines, which a
// plain dot would not, as it does not match a line break.
const std::string kHelp =
    R"(gebruik: tessavir-answers \[--workbook WERKMAP\] \[--\] BESTAND\.\.\.\n)"
    R"(         tessavir-answers -h \| --help \| --version\n\n[^]*)";
// The folder's separator, as the system writes it after a folder given.
const std::string kSeparator = R"([/\\])";
// The results workbook is named after the answer, with .xlsx added, and stands beside it. The path
// is relative because the program runs in the parent folder and is given a relative name.
const std::string kResults =
    "antwoorden" + kSeparator + R"(FO\.NOTI\.000123\.20240903\.00001\.R\.1\.1\.xlsx\n)";
const std::string kReceived =
    R"(Het bestand FI\.DIMN\.000123\.20240903\.00007\.R\.1\.1 is ontvangen\.\n)";

const std::string kAccepted = notificationXml({{kPeeters, "1", "123456789012"}});
// One declaration accepted and one refused: a single refusal is enough to make the status 1.
const std::string kRefused =
    notificationXml({{kPeeters, "1", "123456789012"}, {kMaes, "0", "", {{"00024-003", "B", ""}}}});

// In a folder the acknowledgement is reported before the notification, although it is listed
// second here, and the FS.NOTI file is passed over without a warning. One unreadable file stops
// everything: the good notification next to it gets no workbook. -h wins over a folder given with
// it. The dots of the version are escaped so that they match only dots. These cases copy the
// patterns above when the program starts, so those must stay defined before the table.
const AnswersCliCase kCases[] = {
    {"accepted",
     {{kNotificationName, kAccepted}},
     {"antwoorden/" + std::string(kNotificationName)},
     0,
     kResults + "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd\n",
     "",
     true},
    {"a declaration refused",
     {{kNotificationName, kRefused}},
     {"antwoorden/" + std::string(kNotificationName)},
     1,
     kResults + "2 aangiften: 1 aanvaard, 0 aanvaard met waarschuwing, 1 geweigerd\n",
     "",
     true},
    {"a folder: the acknowledgement, then the notification",
     {{kNotificationName, kAccepted},
      {kAcknowledgementName, acknowledgementXml({{}})},
      {"FS.NOTI.000123.20240903.00001.R.1.1", "handtekening"}},
     {"FOLDER"},
     0,
     kReceived + kResults + "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd\n",
     "",
     true},
    {"a refused acknowledgement",
     {{kAcknowledgementName, acknowledgementXml({{kDataName, "0", {"90059-134"}}})}},
     {"antwoorden/" + std::string(kAcknowledgementName)},
     1,
     R"(Het bestand FI\.DIMN\.000123\.20240903\.00007\.R\.1\.1 is geweigerd \(90059-134 Geen )"
     R"(gegevens\): geen enkele aangifte erin is verwerkt\.\n)",
     "",
     false},
    {"with the workbook",
     {{kNotificationName, kAccepted}},
     {"--workbook", "WORKBOOK", "FOLDER"},
     0,
     kResults + "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd\n",
     "",
     true},
    {"with the workbook after an equals sign",
     {{kNotificationName, kAccepted}},
     {"--workbook=WORKBOOK", "--", "FOLDER"},
     0,
     kResults + "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd\n",
     "",
     true},
    {"an odd value: flagged on standard error",
     {{kNotificationName, notificationXml({{kPeeters, "1", "12345"}})}},
     {"FOLDER"},
     0,
     kResults + "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd\n",
     "waarschuwing: antwoorden" + kSeparator +
         R"(FO\.NOTI\.000123\.20240903\.00001\.R\.1\.1: Dimona-nummer 12345 )"
         R"(heeft niet de vorm uit de woordenlijst \(12 cijfers\)\. \(1 aangifte; zie de kolom )"
         "Opmerking in antwoorden" + kSeparator +
         R"(FO\.NOTI\.000123\.20240903\.00001\.R\.1\.1\.xlsx\)\n)",
     true},
    {"not XML: the Dutch reason, then the technical detail, nothing written",
     {{kNotificationName, kAccepted}, {"FO.NOTI.kapot", "kapot"}},
     {"FOLDER", "antwoorden/FO.NOTI.kapot"},
     3,
     "",
     R"(Het bestand antwoorden[/\\]FO\.NOTI\.kapot is geen Dimona-antwoord: het is geen geldig )"
     R"(XML-bestand\.\ntechnische details: line 1: malformed XML: syntax error\n)",
     false},
    {"no answer in the folder",
     {{"notities.txt", "geen antwoord"}},
     {"FOLDER"},
     0,
     "",
     "waarschuwing: Geen Dimona-antwoord gevonden \\(FO\\.ACRF\u2026 of FO\\.NOTI\u2026\\)\\.\n",
     false},
    {"no file", {}, {}, 2, "", "tessavir-answers: geen antwoord of map gegeven\n" + kUsage, false},
    {"an unknown option",
     {},
     {"--snel", "FOLDER"},
     2,
     "",
     "tessavir-answers: onbekende optie --snel\n" + kUsage,
     false},
    {"a workbook option without its workbook",
     {},
     {"FOLDER", "--workbook"},
     2,
     "",
     "tessavir-answers: --workbook zonder werkmap\n" + kUsage,
     false},
    {"two workbooks",
     {},
     {"--workbook", "WORKBOOK", "--workbook=WORKBOOK", "FOLDER"},
     2,
     "",
     "tessavir-answers: één werkmap tegelijk\n" + kUsage,
     false},
    {"help", {}, {"--help"}, 0, kHelp, "", false},
    {"-h is --help", {}, {"-h", "FOLDER"}, 0, kHelp, "", false},
    {"version",
     {},
     {"--version"},
     0,
     std::regex_replace("tessavir-answers " TESSAVIR_VERSION "\n", std::regex(R"(\.)"), R"(\.)"),
     "",
     false},
};

class TessavirAnswers : public ::testing::TestWithParam<AnswersCliCase> {};

TEST_P(TessavirAnswers, Run) {
  const AnswersCliCase& c = GetParam();
  // Output is caught in a folder of its own, which keeps those files out of the one the program
  // works in.
  TempDir parent, scratch;
  // Made for every case, also those without files, so that FOLDER names something that exists.
  std::filesystem::create_directory(parent / "antwoorden");
  for (const auto& [name, bytes] : c.files) writeBytes(parent / "antwoorden" / name, bytes);
  // Placed beside the answers folder, not in it, so a run over the folder does not come across it.
  writeBytes(parent / "werkmap.xlsx", workbookBytes());
  std::vector<std::string> args = c.args;
  // The copy is changed because the parameter is const. Whole arguments are compared, so the form
  // with an equals sign needs its own line.
  for (std::string& arg : args) {
    if (arg == "FOLDER") arg = "antwoorden";
    if (arg == "WORKBOOK") arg = "werkmap.xlsx";
    if (arg == "--workbook=WORKBOOK") arg = "--workbook=werkmap.xlsx";
  }
  const testing::ProgramRun ran =
      testing::runProgram(answersProgram(), args, parent.path(), scratch.path());
  EXPECT_EQ(ran.status, c.status);
  // regex_match must cover the whole output, so an empty pattern means that nothing at all was
  // printed.
  EXPECT_TRUE(std::regex_match(ran.out, std::regex(c.out))) << "stdout: " << ran.out;
  EXPECT_TRUE(std::regex_match(ran.err, std::regex(c.err))) << "stderr: " << ran.err;
  const std::filesystem::path results =
      parent / "antwoorden" / (std::string(kNotificationName) + ".xlsx");
  // Compared in both directions: a workbook that should not have been written fails the test too.
  EXPECT_EQ(std::filesystem::exists(results), c.written);
  // The extra check goes by the start of the case's name, so a new case with a workbook needs the
  // same opening words to get it.
  if (c.written && std::string(c.name).starts_with("with the workbook")) {
    // Index 1 is the first row below the headings, and at() throws if it is missing. #6 is the
    // person's line in the workbook, stored as a number; the line and the names come from the
    // workbook, as this notification is built from only an INSS, a result code and a period
    // number.
    EXPECT_EQ(testing::resultsSheet(results).at(1),
              "#6 | Peeters | Jan | 85073003328 | aanvaard | 123456789012 |  |  | " +
                  std::string(kDataName));
  }
}

// The names must also differ from each other once every other character has become an underscore,
// since GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Cli, TessavirAnswers, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (char ch : std::string_view(info.param.name)) {
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name;
});

}  // namespace
}  // namespace tv
