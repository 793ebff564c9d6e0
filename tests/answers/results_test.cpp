/*
 * Builds notifications in memory and checks the rows notificationResults makes of them: a verdict
 * for each declaration, remarks on odd or mismatched values, and extra rows for people the data
 * file declared but the answer leaves out. The surroundings passed in decide which checks are
 * possible: a lookup of data files, the answer's own name, a workbook. Rows are compared as text
 * through shown(), with single fields read only where that text leaves them out.
 */
#include "answers/results.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "answers/answer_messages.h"
#include "tests/answers/answer_texts.h"

namespace tv {
namespace {

using testing::kClaes;
using testing::kDataName;
using testing::kEmployer;
using testing::kJanssens;
using testing::kMaes;
using testing::kNotificationName;
using testing::kPeeters;

// Every declaration made here refers to kDataName and kEmployer; a test that needs another file or
// employer changes the field afterwards.
Declaration declared(std::string inss, std::string code, std::vector<Anomaly> anomalies = {},
                     std::string period = {}) {
  return {kDataName, kEmployer, std::move(inss), std::move(code), std::move(anomalies),
          std::move(period)};
}

// A row as "INSS resultaat [bestand] remark; remark", the verdict in words.
std::string shown(const ResultRow& row) {
  std::string text = row.inss + " " + std::string(verdictText(row.verdict));
  for (const Remark& remark : row.remarks) text += " | " + remarkText(remark);
  return text;
}

// Keeps the order of the rows, so a comparison with the expected list checks the order as well.
std::vector<std::string> shown(const NotificationResults& results) {
  std::vector<std::string> rows;
  for (const ResultRow& row : results.rows) rows.push_back(shown(row));
  return rows;
}

// Stands in for the data files on disk: a map from file name to the people declared in it.
struct Surroundings {
  std::map<std::string, std::vector<DeclaredPerson>> files;
  AnswerSurroundings around() const {
    AnswerSurroundings around;
    around.answerName = kNotificationName;
    // The lookup holds on to this object and returns pointers into its map, so the object must
    // outlive the AnswerSurroundings. A null pointer means that no data file of that name is
    // known, which differs from a known file that declares nobody.
    around.dataFile = [this](const std::string& name) -> const std::vector<DeclaredPerson>* {
      auto found = files.find(name);
      return found == files.end() ? nullptr : &found->second;
    };
    return around;
  }
};

std::vector<DeclaredPerson> persons(const std::vector<std::string>& inss,
                                    const std::string& employer = kEmployer) {
  std::vector<DeclaredPerson> out;
  for (const std::string& number : inss) out.push_back({number, employer});
  return out;
}

// One declaration for each result code from 0 to 4, and a second with code 1. That one carries an
// anomaly of severity W, which turns the verdict from aanvaard into aanvaard met waarschuwing.
TEST(Results, EachResultCodeItsVerdict) {
  const Notification notification{{
      declared(kPeeters, "1"),
      declared(kJanssens, "1", {{"90373-460", "W", "Laattijdig"}}),
      declared(kMaes, "0", {{"00024-003", "B", ""}}),
      declared(kClaes, "2"),
      declared("11111111111", "3"),
      declared("22222222222", "4"),
  }};
  const NotificationResults results = notificationResults(notification, {});
  EXPECT_EQ(shown(results), (std::vector<std::string>{
                                std::string(kPeeters) + " aanvaard",
                                std::string(kJanssens) + " aanvaard met waarschuwing",
                                std::string(kMaes) + " geweigerd",
                                std::string(kClaes) + " te valideren",
                                "11111111111 voorlopig antwoord",
                                "22222222222 time-out",
                            }));
  EXPECT_EQ(results.count(Verdict::kAanvaard), 1u);
  EXPECT_EQ(results.count(Verdict::kTimeOut), 1u);
  // Without surroundings there is no data file to compare with, so nobody can be reported as
  // unanswered.
  EXPECT_EQ(results.count(Verdict::kGeenAntwoord), 0u);
  EXPECT_FALSE(results.withWorkbook);
}

// An odd value costs no row. Code 7 and a missing code both become onbekend, each with its own
// remark, while the odd period number only adds a remark. The two anomalies of severity Z give one
// remark between them. In the third row the text starts with a space because the INSS before it is
// empty.
TEST(Results, OddValuesAreKeptAndFlagged) {
  const Notification notification{{
      declared(kPeeters, "7", {}, "12345"),
      declared(kJanssens, "", {{"00024-003", "Z", ""}, {"00024-001", "Z", ""}}),
      declared("", "1", {}, "123456789012"),
  }};
  const NotificationResults results = notificationResults(notification, {});
  EXPECT_EQ(
      shown(results),
      (std::vector<std::string>{
          std::string(kPeeters) +
              " onbekend | Resultaatcode 7 staat niet in de woordenlijst (0 tot en met 4). | "
              "Dimona-nummer 12345 heeft niet de vorm uit de woordenlijst (12 cijfers).",
          std::string(kJanssens) +
              " onbekend | Het antwoord geeft geen resultaatcode. | Ernst Z staat niet in de "
              "woordenlijst (B, P, NP, D, W of I).",
          " aanvaard | Het antwoord geeft geen rijksregisternummer.",
      }));
  // The values stay as the answer gave them, next to the remarks about them.
  EXPECT_EQ(results.rows[0].resultCode, "7");
  EXPECT_EQ(results.rows[0].periodId, "12345");
  EXPECT_EQ(results.count(Verdict::kOnbekend), 2u);
}

// People are matched one for one, not by name alone: two declarations for Peeters minus one answer
// leaves one open. Answered rows come first in the answer's order, then the open ones in the data
// file's order. Janssens precedes Peeters there, so the answer was matched to the first Peeters
// and the later one stayed open.
TEST(Results, WhoTheDataFileDeclaredAndTheAnswerDoesNotMentionGetsNoAnswer) {
  Surroundings around;
  // Peeters twice in the data file, answered once.
  around.files[kDataName] = persons({kPeeters, kJanssens, kPeeters, kMaes});
  const Notification notification{{declared(kMaes, "1"), declared(kPeeters, "0")}};
  const NotificationResults results = notificationResults(notification, around.around());
  EXPECT_EQ(shown(results), (std::vector<std::string>{
                                std::string(kMaes) + " aanvaard",
                                std::string(kPeeters) + " geweigerd",
                                std::string(kJanssens) + " geen antwoord",
                                std::string(kPeeters) + " geen antwoord",
                            }));
  // A row without an answer still names the data file that declared the person.
  EXPECT_EQ(results.rows[2].bestand, kDataName);
  EXPECT_EQ(results.count(Verdict::kGeenAntwoord), 2u);
}

// Each of the last three declarations has one mismatch and gets exactly one remark; the verdict
// stays aanvaard. Maes is answered under another employer, yet still counts as answered: no extra
// row follows.
TEST(Results, AnAnswerForAnotherSenderOrEmployerIsFlagged) {
  Surroundings around;
  around.files[kDataName] = persons({kPeeters, kMaes});
  Declaration otherEmployer = declared(kMaes, "1");
  otherEmployer.employer = "197000034";
  Declaration sameEmployerWithZeros = declared(kPeeters, "1");
  // The same employer number with a leading zero; it must compare equal to 175110801 and give no
  // remark.
  sameEmployerWithZeros.employer = "0175110801";
  Declaration otherSender = declared(kClaes, "1");
  // The sender is the third part of the file name: 000999 here against 000123 in the answer's own
  // name. The map has no data file of this name.
  otherSender.fileName = "FI.DIMN.000999.20240903.00007.R.1.1";
  const Notification notification{
      {sameEmployerWithZeros, otherEmployer, declared(kJanssens, "1"), otherSender}};
  const NotificationResults results = notificationResults(notification, around.around());
  EXPECT_EQ(
      shown(results),
      (std::vector<std::string>{
          std::string(kPeeters) + " aanvaard",
          std::string(kMaes) +
              " aanvaard | Het antwoord is voor werkgever 197000034, maar het gegevensbestand is "
              "van werkgever 175110801.",
          std::string(kJanssens) + " aanvaard | Het gegevensbestand " + kDataName +
              " bevat geen aangifte voor rijksregisternummer " + kJanssens + ".",
          std::string(kClaes) +
              " aanvaard | Het antwoord is voor afzender 000123, maar het gegevensbestand is van "
              "afzender 000999.",
      }));
}

TEST(Results, WithAWorkbookEachRowHasItsRows) {
  WorkbookPersons workbook;
  workbook.add(kPeeters, {7, "Peeters", "Jan"});
  workbook.add("05031512367", {8, "Maes", "Tom"});  // declared with its zero restored
  workbook.add(kJanssens, {9, "Janssens", "Els"});
  workbook.add(kJanssens, {12, "Janssens", "Els"});
  AnswerSurroundings around;
  // Only a pointer is handed over, so the workbook must stay alive while the results are made.
  around.workbook = &workbook;
  const Notification notification{{declared(kPeeters, "1"), declared("05031512367", "1"),
                                   declared(kJanssens, "0"), declared(kClaes, "1")}};
  const NotificationResults results = notificationResults(notification, around);
  EXPECT_TRUE(results.withWorkbook);
  EXPECT_EQ(results.rows[0].persons, (std::vector<WorkbookPerson>{{7, "Peeters", "Jan"}}));
  EXPECT_EQ(results.rows[1].persons, (std::vector<WorkbookPerson>{{8, "Maes", "Tom"}}));
  EXPECT_EQ(results.rows[2].persons.size(), 2u);
  EXPECT_TRUE(results.rows[3].persons.empty());
  EXPECT_EQ(lineCellText(results.rows[2].persons), "meerdere lijnen: 9 en 12");
  EXPECT_EQ(lineCellText(results.rows[3].persons), "niet in de werkmap");
}

// Only names that begin like a batch file's give a sender. FOO.NOTI.000123.x is refused although
// its third part looks right, and a missing or empty third part gives an empty text.
TEST(Results, TheSenderOfABatchFilesName) {
  EXPECT_EQ(senderOf("FI.DIMN.000123.20240903.00007.R.1.1"), "000123");
  EXPECT_EQ(senderOf("FO.NOTI.000999.20240903.00001.R.1.1"), "000999");
  EXPECT_EQ(senderOf("antwoord.xml"), "");
  EXPECT_EQ(senderOf("FO.NOTI"), "");
  EXPECT_EQ(senderOf("FO.NOTI..x"), "");
  EXPECT_EQ(senderOf("FOO.NOTI.000123.x"), "");
}

}  // namespace
}  // namespace tv
