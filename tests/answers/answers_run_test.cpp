// The whole reading of answers, in a fresh folder: a table of answers made
// to the channel's schemas (and checked against them), the results
// workbooks read back with the project's own reader, and every kind of bad
// input refused without writing anything.

#include "answers/answers_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "tests/answers/answer_texts.h"
#include "tests/answers/results_sheet.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::acknowledgementXml;
using testing::AcrfForm;
using testing::dataFileXml;
using testing::kAcknowledgementName;
using testing::kClaes;
using testing::kDataName;
using testing::kJanssens;
using testing::kMaes;
using testing::kNotificationName;
using testing::kPeeters;
using testing::notificationXml;
using testing::NotiForm;
using testing::readBytes;
using testing::resultsSheet;
using testing::row;
using testing::TempDir;
using testing::writeBytes;

using Kind = AnswersOutcome::Kind;

// Results are expected beside the notification, under its full name with .xlsx added.
const std::string kResultsName = std::string(kNotificationName) + ".xlsx";

// `name` in the answers' folder, as the run names it on this system.
std::string inFolder(const std::string& name) {
  // Joining through a path gives the separator of the platform, so the expected sentences match on
  // Windows too.
  return utf8FromPath(std::filesystem::path("antwoorden") / pathFromUtf8(name));
}

// How an answer of the table stands to the published schema.
enum class Schema {
  kValid,                // it validates
  kNewerResultCodes,     // only its ResultCode 3 or 4, of the 2023/3 glossary, is beyond the
                         // 2022/3 schema's 0 to 2
  kNotAnAnswer,          // bad input, not checked
};

// The default matters: a File written as just {name, bytes} counts as no answer, and the schema
// test passes over it. Only the notification and acknowledgement helpers set another value.
struct File {
  std::string name;
  std::string bytes;
  Schema schema = Schema::kNotAnAnswer;
};

// A case whose values lie outside the schema must pass another Schema here, or the schema test
// will fail on it.
File notification(const std::vector<NotiForm>& forms, Schema schema = Schema::kValid,
                  std::string name = kNotificationName) {
  return {std::move(name), notificationXml(forms), schema};
}

File acknowledgement(const std::vector<AcrfForm>& forms, std::string name = kAcknowledgementName) {
  return {std::move(name), acknowledgementXml(forms), Schema::kValid};
}

// The name is the one each NotiForm refers to by default, which is what links an answer to the
// data file beside it.
File dataFile(const std::vector<std::string>& inss) {
  return {kDataName, dataFileXml(inss)};
}

// The workbook of the conversion: Maes's national number typed as a number
// (its leading zero lost), Peeters on two rows.
std::string workbookBytes() {
  testing::MiniWorkbook book;
  book.cellXfs = testing::kDateStyles;
  // The row numbers return in the expected results: "#6", "#8" and "meerdere lijnen: 7 en 9" for
  // the number that stands twice. The ten digits 5031512367 must come back as 05031512367. The
  // Maes of row 6 does not have the number kMaes, so an answer for kMaes counts as "niet in de
  // werkmap".
  book.sheetData =
      row(2, {{"A", "n:175110801"}, {"B", "d:45536"}, {"C", "d:45565"}, {"D", "s:INST"},
              {"F", "n:7"}, {"G", "s:R"}, {"H", "s:000123"}}) +
      row(6, {{"A", "n:5031512367"}, {"B", "s:Maes"}, {"C", "s:Tom"}, {"D", "s:Arbeider"}}) +
      row(7, {{"A", "s:85073003328"}, {"B", "s:Peeters"}, {"C", "s:Jan"}, {"D", "s:Arbeider"}}) +
      row(8, {{"A", "s:01020312345"}, {"B", "s:Janssens"}, {"C", "s:Els"}, {"D", "s:Bediende"}}) +
      row(9, {{"A", "s:85073003328"}, {"B", "s:Peeters"}, {"C", "s:Piet"}, {"D", "s:Arbeider"}});
  return book.bytes();
}

// One run of the table: files are put in the folder, given is what the run is asked to read, and
// the rest is what must come out. No failures are expected in this table; refused input has its
// own table below.
struct RunCase {
  const char* name;
  std::vector<File> files;         // in the folder "antwoorden"
  std::vector<std::string> given;  // names in it; "." the folder itself
  bool withWorkbook;               // the workbook in the folder "werkmappen"
  // Warnings and missing answers still leave this at kAccepted; a refusal, a result of 2 to 4 or
  // an unknown code makes it kNotAccepted.
  Kind kind;
  std::vector<std::string> reports;  // each report's lines, then its results and summary
  std::vector<std::string> sheet;    // the results workbook of kNotificationName; none if empty
  std::vector<std::string> warnings = {};
};

// GoogleTest finds this through the namespace of RunCase, so it must stay beside the type. Without
// it a failing test would print the raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// A row of a sheet is compared as one string, its cells joined by " | ".
const std::string kHeadings =
    "Rijksregisternummer | Resultaat | Dimona-nummer | Foutcodes | Omschrijving | Bestand";
// Giving a workbook puts three columns in front of the usual ones.
const std::string kWorkbookHeadings = "Lijn | Naam | Voornaam | " + kHeadings;
const std::string kData = kDataName;
const std::string kReceived = "Het bestand " + kData + " is ontvangen.";
// This and the strings above must stay above kCases: globals of one source file are initialised
// from top to bottom, and the table copies their values while it is built.
const std::string kResultsLine = inFolder(kResultsName);

// "INSS | resultaat | Dimona-nummer | codes | omschrijving | bestand".
std::string sheetRow(const std::string& inss, const std::string& verdict,
                     const std::string& period = {}, const std::string& codes = {},
                     const std::string& descriptions = {}, const std::string& file = kData) {
  // Empty cells keep their separators, so a person without an answer gives the number, "geen
  // antwoord", three empty cells and the file name.
  return inss + " | " + verdict + " | " + period + " | " + codes + " | " + descriptions + " | " +
         file;
}

// Answered persons come first, in the order of the answer, then the unanswered ones in the order
// of the data file: with Peeters, Maes and Claes declared and only Maes answered, the sheet reads
// Maes, Peeters, Claes. The total counts both groups, so that case has 3 declarations, 1 accepted
// and 2 without an answer. Without a data file nobody can be missing. In the folder case the
// acknowledgement's report precedes the notification's, although the files are put the other way
// round.
const RunCase kCases[] = {
    {"accepted",
     {notification({{kPeeters, "1", "123456789012"}, {kMaes, "1", "234567890123"}}),
      dataFile({kPeeters, kMaes})},
     {kNotificationName},
     false,
     Kind::kAccepted,
     {kResultsLine, "2 aangiften: 2 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd"},
     {kHeadings, sheetRow(kPeeters, "aanvaard", "123456789012"),
      sheetRow(kMaes, "aanvaard", "234567890123")}},
    {"accepted with a warning",
     {notification({{kPeeters, "1", "123456789012", {{"90373-460", "W", "Laattijdige aangifte"}}}})},
     {kNotificationName},
     false,
     Kind::kAccepted,
     {kResultsLine, "1 aangifte: 0 aanvaard, 1 aanvaard met waarschuwing, 0 geweigerd"},
     {kHeadings, sheetRow(kPeeters, "aanvaard met waarschuwing", "123456789012", "90373-460",
                          "Waarschuwing: Laattijdige aangifte \u2013 Laattijdige aangifte")}},
    {"refused",
     {notification({{kPeeters, "1", "123456789012"},
                    {kMaes, "0", "", {{"00024-003", "B", "INSZ ongeldig"}, {"90017-151", "B", ""}}}}),
      dataFile({kPeeters, kMaes})},
     {kNotificationName},
     false,
     Kind::kNotAccepted,
     {kResultsLine, "2 aangiften: 1 aanvaard, 0 aanvaard met waarschuwing, 1 geweigerd"},
     {kHeadings, sheetRow(kPeeters, "aanvaard", "123456789012"),
      sheetRow(kMaes, "geweigerd", "", "00024-003\n90017-151",
               "Blokkerende fout: Ongeldig \u2013 INSZ ongeldig\nBlokkerende fout: Niet "
               "identificeerbaar")}},
    {"no answer for a person of the data file beside it",
     {notification({{kMaes, "1", "234567890123"}}), dataFile({kPeeters, kMaes, kClaes})},
     {kNotificationName},
     false,
     Kind::kAccepted,
     {kResultsLine,
      "3 aangiften: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd, 2 geen antwoord"},
     {kHeadings, sheetRow(kMaes, "aanvaard", "234567890123"), sheetRow(kPeeters, "geen antwoord"),
      sheetRow(kClaes, "geen antwoord")}},
    {"results 2 to 4",
     {notification({{kPeeters, "2"}, {kMaes, "3"}, {kClaes, "4"}}, Schema::kNewerResultCodes)},
     {kNotificationName},
     false,
     Kind::kNotAccepted,
     {kResultsLine,
      "3 aangiften: 0 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd, 1 te valideren, 1 "
      "voorlopig antwoord, 1 time-out"},
     {kHeadings, sheetRow(kPeeters, "te valideren"), sheetRow(kMaes, "voorlopig antwoord"),
      sheetRow(kClaes, "time-out")}},
    {"a received acknowledgement",
     {acknowledgement({{}})},
     {kAcknowledgementName},
     false,
     Kind::kAccepted,
     {kReceived},
     {}},
    {"a refused acknowledgement",
     {acknowledgement({{kDataName, "0", {"90059-134"}}})},
     {kAcknowledgementName},
     false,
     Kind::kNotAccepted,
     {"Het bestand " + kData +
      " is geweigerd (90059-134 Geen gegevens): geen enkele aangifte erin is verwerkt."},
     {}},
    {"a folder: its answers by name, everything else passed over",
     {notification({{kPeeters, "1", "123456789012"}}), acknowledgement({{}}),
      {"FS.NOTI.000123.20240903.00001.R.1.1", "handtekening"},
      {"GO.NOTI.000123.20240903.00001.R.1", ""}, dataFile({kPeeters}),
      {"werkmap.xlsx", workbookBytes()}, {"FO.NOTI.000000.xlsx", "oud resultaat"},
      {"notities.txt", "geen XML"}, {"leeg", ""}},
     {"."},
     false,
     Kind::kAccepted,
     {kReceived, kResultsLine,
      "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd"},
     {kHeadings, sheetRow(kPeeters, "aanvaard", "123456789012")}},
    {"companions given by name are passed over",
     {notification({{kPeeters, "1", "123456789012"}}),
      {"FS.NOTI.000123.20240903.00001.R.1.1", "handtekening"},
      {"GO.NOTI.000123.20240903.00001.R.1", ""}},
     {"FS.NOTI.000123.20240903.00001.R.1.1", kNotificationName, "GO.NOTI.000123.20240903.00001.R.1"},
     false,
     Kind::kAccepted,
     {kResultsLine, "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd"},
     {kHeadings, sheetRow(kPeeters, "aanvaard", "123456789012")}},
    {"the workbook's rows: a mended zero, a duplicate, a number it lacks, no answer",
     {notification({{"05031512367", "1", "123456789012"},
                    {kPeeters, "1", "234567890123"},
                    {kMaes, "0", "", {{"00024-003", "B", ""}}}}),
      dataFile({"05031512367", kPeeters, kJanssens, kMaes})},
     {kNotificationName},
     true,
     Kind::kNotAccepted,
     {kResultsLine,
      "4 aangiften: 2 aanvaard, 0 aanvaard met waarschuwing, 1 geweigerd, 1 geen antwoord"},
     {kWorkbookHeadings, "#6 | Maes | Tom | " + sheetRow("05031512367", "aanvaard", "123456789012"),
      "meerdere lijnen: 7 en 9 | Peeters | Jan / Piet | " +
          sheetRow(kPeeters, "aanvaard", "234567890123"),
      "niet in de werkmap |  |  | " +
          sheetRow(kMaes, "geweigerd", "", "00024-003", "Blokkerende fout: Ongeldig"),
      "#8 | Janssens | Els | " + sheetRow(kJanssens, "geen antwoord")}},
    {"odd values: shown as received and flagged",
     {notification({{kPeeters, "7", "12345"}, {kMaes, "1", "123456789012", {{"00024-003", "X", ""}}}},
                   Schema::kNotAnAnswer)},
     {kNotificationName},
     false,
     Kind::kNotAccepted,
     {kResultsLine,
      "2 aangiften: 0 aanvaard, 1 aanvaard met waarschuwing, 0 geweigerd, 1 onbekend"},
     {kHeadings + " | Opmerking",
      sheetRow(kPeeters, "7", "12345") +
          " | Resultaatcode 7 staat niet in de woordenlijst (0 tot en met 4).\nDimona-nummer "
          "12345 heeft niet de vorm uit de woordenlijst (12 cijfers).",
      sheetRow(kMaes, "aanvaard met waarschuwing", "123456789012", "00024-003",
               "Ernst X: Ongeldig") +
          " | Ernst X staat niet in de woordenlijst (B, P, NP, D, W of I)."},
     {inFolder(kNotificationName) +
          ": Resultaatcode 7 staat niet in de woordenlijst (0 tot en met 4). (1 aangifte; zie de "
          "kolom Opmerking in " + kResultsLine + ")",
      inFolder(kNotificationName) +
          ": Dimona-nummer 12345 heeft niet de vorm uit de woordenlijst (12 cijfers). (1 "
          "aangifte; zie de kolom Opmerking in " + kResultsLine + ")",
      inFolder(kNotificationName) +
          ": Ernst X staat niet in de woordenlijst (B, P, NP, D, W of I). (1 aangifte; zie de "
          "kolom Opmerking in " + kResultsLine + ")"}},
    {"an answer for another employer than its data file",
     {notification({{kPeeters, "1", "123456789012", {}, kDataName, "197000034"}}),
      dataFile({kPeeters})},
     {kNotificationName},
     false,
     Kind::kAccepted,
     {kResultsLine, "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd"},
     {kHeadings + " | Opmerking",
      sheetRow(kPeeters, "aanvaard", "123456789012") +
          " | Het antwoord is voor werkgever 197000034, maar het gegevensbestand is van "
          "werkgever 175110801."},
     {inFolder(kNotificationName) +
      ": Het antwoord is voor werkgever 197000034, maar het gegevensbestand is van werkgever "
      "175110801. (1 aangifte; zie de kolom Opmerking in " + kResultsLine + ")"}},
    {"an answer for another sender than its data file",
     {notification({{kPeeters, "1", "123456789012"}}, Schema::kValid,
                   "FO.NOTI.000999.20240903.00001.R.1.1")},
     {"FO.NOTI.000999.20240903.00001.R.1.1"},
     false,
     Kind::kAccepted,
     {inFolder("FO.NOTI.000999.20240903.00001.R.1.1.xlsx"),
      "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd"},
     {},
     {inFolder("FO.NOTI.000999.20240903.00001.R.1.1") +
      ": Het antwoord is voor afzender 000999, maar het gegevensbestand is van afzender 000123. "
      "(1 aangifte; zie de kolom Opmerking in " +
      inFolder("FO.NOTI.000999.20240903.00001.R.1.1.xlsx") + ")"}},
    {"no answer at all",
     {{"notities.txt", "geen XML"}},
     {"."},
     false,
     Kind::kAccepted,
     {},
     {},
     {"Geen Dimona-antwoord gevonden (FO.ACRF\u2026 of FO.NOTI\u2026)."}},
};

// The reports as lines, in order.
std::vector<std::string> reportLines(const AnswersOutcome& outcome) {
  // An acknowledgement contributes only its own lines. A notification adds two entries, the path
  // of its results workbook and its summary, so an expected list shows the order of the reports as
  // well as their text.
  std::vector<std::string> lines;
  for (const AnswerReport& report : outcome.reports) {
    lines.insert(lines.end(), report.lines.begin(), report.lines.end());
    if (report.kind == AnswerReport::Kind::kNotification) {
      lines.push_back(report.resultsWorkbook);
      lines.push_back(report.summary);
    }
  }
  return lines;
}

// Each sentence ends in a line break, which is why the expected texts below end in one. Without
// failures the result is empty.
std::string failuresOf(const AnswersOutcome& outcome) {
  std::string text;
  for (const AnswersFailure& failure : outcome.failures) text += failure.text + "\n";
  return text;
}

// A test's folders: the answers in "antwoorden", the workbook in
// "werkmappen", relative to the current folder, as a clerk gives them.
class Place {
 public:
  // The old working directory is stored before the body changes it. That directory belongs to the
  // whole process, so only one Place may be alive at a time.
  Place() : previous_(std::filesystem::current_path()) {
    // This comes first because the relative paths below, and those in put and run, resolve against
    // the fresh folder.
    std::filesystem::current_path(dir_.path());
    std::filesystem::create_directory("antwoorden");
    std::filesystem::create_directory("werkmappen");
    writeBytes("werkmappen/werkmap.xlsx", workbookBytes());
  }
  // The body runs before the members are destroyed, so the process has left the folder by the time
  // dir_ goes.
  ~Place() { std::filesystem::current_path(previous_); }

  // Putting a second file under the same name replaces the first, which the test of an earlier
  // results workbook relies on.
  void put(const File& file) { writeBytes(std::filesystem::path("antwoorden") / file.name, file.bytes); }

  // The paths stay relative, so the messages name "antwoorden/…" and not a temporary folder that
  // differs from run to run. The name "." becomes the answers' folder itself.
  AnswersOutcome run(const std::vector<std::string>& given, bool withWorkbook,
                     const AnswersOptions& options = {}) {
    AnswersRequest request;
    for (const std::string& name : given) {
      request.files.push_back(std::filesystem::path("antwoorden") / pathFromUtf8(name));
    }
    if (withWorkbook) request.workbooks.push_back("werkmappen/werkmap.xlsx");
    return runAnswers(request, options);
  }

  // Folders are listed as well as files, and the set makes the comparison independent of the order
  // in which the system lists them.
  std::set<std::string> answerFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "antwoorden")) {
      names.insert(utf8FromPath(entry.path().filename()));
    }
    return names;
  }

  // For paths outside the answers' folder, or for reading back what a run wrote.
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  // Declared before previous_, so the folder exists before the constructor's body enters it.
  TempDir dir_;
  std::filesystem::path previous_;
};

// The table's tests register as Answers/AnswersRun, so the plain TEST(AnswersRun, …) cases further
// down form a suite of their own.
class AnswersRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(AnswersRun, ReadsTheAnswersAndWritesTheResults) {
  const RunCase& c = GetParam();
  Place place;
  // Filled from the names of the case, not by listing the folder afterwards, so a file the run
  // removes shows up as a difference.
  std::set<std::string> before;
  for (const File& file : c.files) {
    place.put(file);
    before.insert(file.name);
  }
  const AnswersOutcome outcome = place.run(c.given, c.withWorkbook);
  // The failure texts go along with the message, since a wrong kind alone would not tell what the
  // run objected to.
  EXPECT_EQ(outcome.kind, c.kind) << failuresOf(outcome);
  EXPECT_EQ(reportLines(outcome), c.reports);
  EXPECT_EQ(outcome.warnings, c.warnings);
  EXPECT_TRUE(outcome.failures.empty()) << failuresOf(outcome);

  // Exactly the results workbooks reported are new.
  std::set<std::string> expected = before;
  // The report gives a path with its folder, while the folder listing holds bare names, so only
  // the last part is added.
  for (const AnswerReport& report : outcome.reports) {
    if (report.kind == AnswerReport::Kind::kNotification) {
      expected.insert(utf8FromPath(pathFromUtf8(report.resultsWorkbook).filename()));
    }
  }
  // Comparing the whole folder catches a missing workbook, a leftover temporary file and a
  // vanished input alike. After an acknowledgement alone, nothing new may be there.
  EXPECT_EQ(place.answerFolder(), expected);
  // An empty sheet means that the contents are not compared. The case of another sender needs
  // this, as its results carry a different name from kResultsName.
  if (!c.sheet.empty()) {
    EXPECT_EQ(resultsSheet(place / ("antwoorden/" + kResultsName)), c.sheet);
  }
}

// GoogleTest takes only letters, digits and underscores in a test name, so "results 2 to 4"
// becomes results_2_to_4. Names must be unique, so two cases may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Answers, AnswersRun, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (char ch : std::string_view(info.param.name)) {
    // The cast is needed because std::isalnum is undefined for a negative char, which a byte
    // outside ASCII can be.
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name;
});

// The table's answers are the channel's: each validates against its
// published schema, except a ResultCode the newer glossary added.
TEST(AnswersRun, TheTablesAnswersPassTheChannelsSchemas) {
  // One schema stands for both here, as they are looked up in the same folder.
  if (!std::filesystem::exists(testing::notificationSchema())) {
    GTEST_SKIP() << "no schema at " << testing::notificationSchema();
  }
  // Without this, each check would compare against the text "no xmllint" and fail on a machine
  // that simply lacks the tool.
  if (!testing::haveXmllint()) GTEST_SKIP() << "no xmllint";
  int checked = 0;
  for (const RunCase& c : kCases) {
    for (const File& file : c.files) {
      if (file.schema == Schema::kNotAnAnswer) continue;
      TempDir dir;
      writeBytes(dir / "antwoord", file.bytes);
      // The root element picks the schema, so a case may give its answer whatever name it likes.
      const bool acrf = file.bytes.find("<ACRF>") != std::string::npos;
      const std::string said = testing::schemaComplaints(
          acrf ? testing::acknowledgementSchema() : testing::notificationSchema(), dir / "antwoord");
      // A valid answer must give no text at all. The other branch expects complaints, and would
      // fail if the schema began to accept the codes 3 and 4.
      if (file.schema == Schema::kValid) {
        EXPECT_EQ(said, "") << c.name << ": " << file.name;
      } else {
        // Each complaint is about a ResultCode of 3 or 4, and both are met.
        EXPECT_NE(said.find("'3'"), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find("'4'"), std::string::npos) << c.name << ": " << said;
        std::size_t complaints = 0;
        // Steps through the output one complaint at a time. Starting again at at + 1 moves past
        // the match just handled, otherwise the loop would never end.
        for (std::size_t at = said.find("Schemas validity error"); at != std::string::npos;
             at = said.find("Schemas validity error", at + 1)) {
          ++complaints;
          const std::size_t end = said.find('\n', at);
          // When the last line has no line break, end is npos and the length becomes huge; substr
          // then stops at the end of the text.
          const std::string line = said.substr(at, end - at);
          EXPECT_NE(line.find("'ResultCode'"), std::string::npos) << line;
          EXPECT_TRUE(line.find("'3'") != std::string::npos ||
                      line.find("'4'") != std::string::npos)
              << line;
        }
        // At least one complaint for each of the two codes. More are allowed, since xmllint may
        // report one value on several lines.
        EXPECT_GE(complaints, 2u) << said;
      }
      ++checked;
    }
  }
  // Guards against a test that passes because it checked nothing, for instance when new cases
  // forget to set their schema. The table holds thirteen answers to check.
  EXPECT_GE(checked, 12);
}

// Bad input: each refused with a Dutch sentence naming the file, and nothing
// written, not even for the good answer given with it.
struct BadCase {
  // An empty file name stands for a file that is never put in the folder; the test then asks for a
  // name that does not exist.
  const char* name;
  File file;
  std::string failure;  // the failure's sentence, "{file}" for the file's path
  // Only the two cases about size change these, so the limits can be crossed with small inputs.
  AnswersOptions options = {};
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// The limit becomes 65,536 bytes. The huge file has 200 Forms of more than 700 bytes each, so over
// 140,000 bytes in all.
AnswersOptions smallLimits() {
  AnswersOptions options;
  options.limits.maxBytes = 64 << 10;
  return options;
}

// Two rows allowed against the three persons of the case, so it is the number of declarations that
// goes over and not the size of the file.
AnswersOptions fewRows() {
  AnswersOptions options;
  options.mostRows = 2;
  return options;
}

// The text cut at 200 characters ends inside the AttestationStatus start tag of its first Form. In
// the entity case each level repeats the one before 16 times: 16 characters for a, 256 for b,
// 4,096 for c and 65,536 for d. Both DOCTYPE cases expect the same sentence, so it is the
// declaration itself that is refused, whatever its entities would hold. The case of another root
// gives a well-formed data file, which gets past the XML check and fails on its root element.
const BadCase kBad[] = {
    {"not XML",
     {"FO.NOTI.kapot", "Dit is geen XML."},
     "Het bestand {file} is geen Dimona-antwoord: het is geen geldig XML-bestand."},
    {"cut off",
     {"FO.NOTI.kapot", notificationXml({{kPeeters, "1"}}).substr(0, 200)},
     "Het bestand {file} is geen Dimona-antwoord: het is geen geldig XML-bestand."},
    {"another root",
     {kDataName, dataFileXml({kPeeters})},
     "Het bestand {file} is geen Dimona-antwoord: het hoofdelement is Dimona en niet ACRF of "
     "NOTIFICATION."},
    {"an entity bomb",
     {"FO.NOTI.bom",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE NOTIFICATION [\n<!ENTITY a \"aaaaaaaaaaaaaaaa\">\n"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n]>\n"
      "<NOTIFICATION><Form><NaturalPerson><INSS>&d;</INSS></NaturalPerson></Form></NOTIFICATION>"},
     "Het bestand {file} is geen Dimona-antwoord: het bevat een documenttypedeclaratie "
     "(DOCTYPE), die een antwoord van Dimona nooit heeft; het wordt niet gelezen."},
    {"an external entity",
     {"FO.ACRF.extern",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE ACRF [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
      "<ACRF><Form><FileReference><FileName>&x;</FileName></FileReference></Form></ACRF>"},
     "Het bestand {file} is geen Dimona-antwoord: het bevat een documenttypedeclaratie "
     "(DOCTYPE), die een antwoord van Dimona nooit heeft; het wordt niet gelezen."},
    {"a huge file",
     {"FO.NOTI.groot", notificationXml(std::vector<NotiForm>(200, NotiForm{kPeeters, "1"}))},
     "Het bestand {file} is te groot om als Dimona-antwoord gelezen te worden.",
     smallLimits()},
    {"more declarations than a sheet holds",
     {"FO.NOTI.veel", notificationXml({{kPeeters, "1"}, {kMaes, "1"}, {kClaes, "1"}})},
     "Het bestand {file} is te groot om als Dimona-antwoord gelezen te worden.",
     fewRows()},
    {"a file that is not there",
     {"", ""},
     "Het bestand {file} kan niet gelezen worden: het bestaat niet of kan niet geopend worden."},
};

class AnswersRunRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnswersRunRefuses, WritingNothing) {
  const BadCase& c = GetParam();
  Place place;
  // A good answer goes in with each bad one, so the test can show that the refusal holds back its
  // results too.
  place.put(notification({{kPeeters, "1", "123456789012"}}));
  const std::string bad = c.file.name.empty() ? "FO.NOTI.weg" : c.file.name;
  if (!c.file.name.empty()) place.put(c.file);
  // Taken after both files are in place, so anything that differs afterwards was done by the run.
  const std::set<std::string> before = place.answerFolder();

  // The good answer is given first: a run that wrote each result as soon as it was read would
  // leave a workbook behind here.
  const AnswersOutcome outcome = place.run({kNotificationName, bad}, false, c.options);
  EXPECT_EQ(outcome.kind, Kind::kFailed);
  // An ASSERT, because the first failure is read below and an empty list would make that access
  // undefined.
  ASSERT_EQ(outcome.failures.size(), 1u) << failuresOf(outcome);
  std::string expected = c.failure;
  // The 6 is the length of "{file}". A sentence without that mark would make replace throw, so
  // each case must hold it.
  expected.replace(expected.find("{file}"), 6, inFolder(bad));
  EXPECT_EQ(outcome.failures[0].text, expected);
  EXPECT_TRUE(outcome.reports.empty());
  EXPECT_EQ(place.answerFolder(), before) << "nothing written";
}

// Names are made as for the table above, and must be unique within this suite in the same way.
INSTANTIATE_TEST_SUITE_P(Bad, AnswersRunRefuses, ::testing::ValuesIn(kBad), [](const auto& info) {
  std::string name;
  for (char ch : std::string_view(info.param.name)) {
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name;
});

TEST(AnswersRun, AnUnreadableWorkbookOrTwoWorkbooksWriteNothing) {
  Place place;
  place.put(notification({{kPeeters, "1"}}));
  writeBytes(place / "werkmappen/kapot.xlsx", "geen werkmap");
  // Made by hand because Place::run can only give the one good workbook.
  AnswersRequest request{{"antwoorden/" + std::string(kNotificationName)},
                         {"werkmappen/kapot.xlsx"}};
  AnswersOutcome outcome = runAnswers(request);
  EXPECT_EQ(outcome.kind, Kind::kFailed);
  EXPECT_EQ(failuresOf(outcome),
            "De werkmap werkmappen/kapot.xlsx kan niet gelezen worden: het is geen "
            "Excel-werkmap.\n");
  // The sentence for the user and the technical detail are kept apart; only the first is compared
  // word for word.
  EXPECT_FALSE(outcome.failures[0].detail.empty());

  // One workbook is good and one is not, yet the expected sentence is only about their number: the
  // run refuses two without reporting that the second is unreadable.
  request.workbooks = {"werkmappen/werkmap.xlsx", "werkmappen/kapot.xlsx"};
  outcome = runAnswers(request);
  EXPECT_EQ(outcome.kind, Kind::kFailed);
  EXPECT_EQ(failuresOf(outcome),
            "Geef één werkmap tegelijk, niet werkmappen/werkmap.xlsx en werkmappen/kapot.xlsx.\n");
  // Checked once for both attempts: the answer is still the only thing in its folder.
  EXPECT_EQ(place.answerFolder(), std::set<std::string>{kNotificationName});
}

TEST(AnswersRun, AnEarlierResultsWorkbookIsReplacedWhole) {
  Place place;
  place.put(notification({{kPeeters, "1", "123456789012"}}));
  // Plain text and not a workbook, so reading a sheet back afterwards proves that the old contents
  // are gone.
  writeBytes(place / ("antwoorden/" + kResultsName), "een vorig resultaat");
  ASSERT_EQ(place.run({kNotificationName}, false).kind, Kind::kAccepted);
  EXPECT_EQ(resultsSheet(place / ("antwoorden/" + kResultsName)),
            (std::vector<std::string>{kHeadings, sheetRow(kPeeters, "aanvaard", "123456789012")}));

  // The same name now holds a refusal, so the second run has to replace a real workbook. An old
  // row or period number left in it would show in the comparison.
  place.put(notification({{kPeeters, "0", "", {{"00024-003", "B", ""}}}}));
  ASSERT_EQ(place.run({kNotificationName}, false).kind, Kind::kNotAccepted);
  EXPECT_EQ(resultsSheet(place / ("antwoorden/" + kResultsName)),
            (std::vector<std::string>{kHeadings, sheetRow(kPeeters, "geweigerd", "", "00024-003",
                                                          "Blokkerende fout: Ongeldig")}));
  EXPECT_EQ(place.answerFolder(), (std::set<std::string>{kNotificationName, kResultsName}))
      << "no temporary file left";
}

TEST(AnswersRun, ResultsThatCannotBeWrittenLeaveNothing) {
  Place place;
  place.put(notification({{kPeeters, "1"}}));
  place.put(notification({{kMaes, "1"}}, Schema::kValid, "FO.NOTI.000123.20240903.00002.R.1.1"));
  // A folder under the name of the results blocks the write in a way that does not depend on the
  // rights of the user running the test.
  std::filesystem::create_directory(place / ("antwoorden/" + kResultsName));
  // The answer whose results can be written is given first. Its workbook must still be absent at
  // the end, so a failure on one answer takes back or holds off the results of the other.
  const AnswersOutcome outcome =
      place.run({"FO.NOTI.000123.20240903.00002.R.1.1", kNotificationName}, false);
  EXPECT_EQ(outcome.kind, Kind::kFailed);
  EXPECT_EQ(failuresOf(outcome), "Het resultatenbestand " + kResultsLine +
                                     " kon niet geschreven worden: er bestaat al een map met die "
                                     "naam.\n");
  // kResultsName is here the blocking folder itself, which has to survive. No workbook for 00002
  // and no temporary file may stand beside it.
  EXPECT_EQ(place.answerFolder(),
            (std::set<std::string>{kNotificationName, "FO.NOTI.000123.20240903.00002.R.1.1",
                                   kResultsName}));
}

TEST(AnswersRun, TheFolderIsPutOnTheDiskOnceTheResultsHaveTheirName) {
  Place place;
  place.put(notification({{kPeeters, "1"}}));
  std::vector<std::string> flushed;
  AnswersOptions options;
  // Takes the place of the step that flushes a folder, and records what it is asked to flush. The
  // default Status counts as success, since the run is expected to end accepted.
  options.flush = [&](const std::filesystem::path& folder) {
    flushed.push_back(utf8FromPath(folder));
    // Checked inside the callback because only there can the order be seen; after the run the
    // workbook would exist either way.
    EXPECT_TRUE(std::filesystem::exists(place / ("antwoorden/" + kResultsName)));
    return Status();
  };
  EXPECT_EQ(place.run({kNotificationName}, false, options).kind, Kind::kAccepted);
  // Exactly one call, for the folder of the answer in the relative form in which it was given.
  EXPECT_EQ(flushed, std::vector<std::string>{"antwoorden"});
}

TEST(AnswersRun, AnAnswerGivenTwiceIsReadOnce) {
  Place place;
  place.put(notification({{kPeeters, "1"}}));
  // The answer is reached three ways: by name, through its folder and by name again. The folder
  // gives a differently spelled path, so comparing the texts as given would not be enough.
  const AnswersOutcome outcome = place.run({kNotificationName, ".", kNotificationName}, false);
  EXPECT_EQ(outcome.reports.size(), 1u);
}

TEST(AnswersRun, TheWindowsPathsSortThemselves) {
  // Nothing is created on disk for these paths, so the names alone must be enough. An .xlsx
  // extension in any case marks a workbook, except where the name starts like a notification,
  // again in any case: that is an earlier result and is dropped. The folder "a" stays among the
  // answers.
  const AnswersRequest request = answersRequestFrom(
      {"a/FO.NOTI.1", "b/Werkmap.XLSX", "a/FO.NOTI.1.xlsx", "a", "c/fo.noti.2.xlsx"});
  EXPECT_EQ(request.files, (std::vector<std::filesystem::path>{"a/FO.NOTI.1", "a"}));
  EXPECT_EQ(request.workbooks, (std::vector<std::filesystem::path>{"b/Werkmap.XLSX"}));
}

TEST(AnswersRun, TheWindowsBoxTellsTheResultsOrTheFailures) {
  Place place;
  place.put(acknowledgement({{}}));
  place.put(notification({{kPeeters, "1"}}));
  // The same outcome feeds both halves of the box: the acknowledgement's sentence, a blank line,
  // then the path of the results with the summary under it.
  AnswersOutcome outcome = place.run({kAcknowledgementName, kNotificationName}, false);
  Message message = answersMessage(outcome);
  EXPECT_EQ(message.title, "Dimona-antwoorden gelezen");
  EXPECT_EQ(message.text, kReceived + "\n\nResultaten in " + kResultsLine +
                              ":\n1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 "
                              "geweigerd");

  place.put({"FO.NOTI.kapot", "kapot"});
  // Only the broken file is given this time. The good answers still in the folder are not read, as
  // a name covers just itself.
  outcome = place.run({"FO.NOTI.kapot"}, false);
  message = answersMessage(outcome);
  EXPECT_EQ(message.title, "Fout bij het lezen van de Dimona-antwoorden");
  // Only the start is compared, because what follows "malformed XML: " is the XML reader's own
  // wording.
  EXPECT_TRUE(message.text.starts_with(
      "Het bestand " + inFolder("FO.NOTI.kapot") +
      " is geen Dimona-antwoord: het is geen geldig XML-bestand.\ntechnische details: line 1: "
      "malformed XML: "))
      << message.text;
}

}  // namespace
}  // namespace tv
