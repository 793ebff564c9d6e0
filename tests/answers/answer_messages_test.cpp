/*
 * Compares the Dutch texts built from verdicts, codes and errors with the full expected sentence,
 * so a change of wording or punctuation shows up here. No files are involved: each test passes
 * values straight to a text function. The titles of known codes come from a glossary, so a change
 * to its entries changes these expectations too.
 */
#include "answers/answer_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// Each verdict's value is its index in `counts`. Verdicts not listed keep their default, which the
// tests expect to be 0; one listed twice would keep the last count, not the sum.
NotificationResults counting(std::initializer_list<std::pair<Verdict, std::size_t>> counts) {
  NotificationResults results;
  for (const auto& [verdict, count] : counts) {
    results.counts[static_cast<std::size_t>(verdict)] = count;
  }
  return results;
}

TEST(AnswerMessages, TheSummaryCountsEachVerdict) {
  using enum Verdict;
  EXPECT_EQ(summaryText(counting({{kAanvaard, 10}, {kAanvaardMetWaarschuwing, 1}, {kGeweigerd, 1}})),
            "12 aangiften: 10 aanvaard, 1 aanvaard met waarschuwing, 1 geweigerd");
  // One declaration takes the singular "aangifte"; none at all, below, takes the plural.
  EXPECT_EQ(summaryText(counting({{kAanvaard, 1}})),
            "1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd");
  EXPECT_EQ(summaryText(counting({})),
            "0 aangiften: 0 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd");
  // The first three verdicts are named even at 0, as "geweigerd" is here, the others only when
  // they occur. The total covers them all: 2 + 1 + 2 + 1 + 3 + 1 = 10.
  EXPECT_EQ(summaryText(counting({{kAanvaard, 2},
                                  {kTeValideren, 1},
                                  {kVoorlopigAntwoord, 2},
                                  {kTimeOut, 1},
                                  {kGeenAntwoord, 3},
                                  {kOnbekend, 1}})),
            "10 aangiften: 2 aanvaard, 0 aanvaard met waarschuwing, 0 geweigerd, 1 te valideren, "
            "2 voorlopig antwoord, 1 time-out, 3 geen antwoord, 1 onbekend");
}

TEST(AnswerMessages, AnAcknowledgementsLineSaysWhetherTheFileWasReceived) {
  const char* const file = "FI.DIMN.000123.20240903.00007.R.1.1";
  EXPECT_EQ(receptionText({file, "1", {}}),
            "Het bestand FI.DIMN.000123.20240903.00007.R.1.1 is ontvangen.");
  // Each code is followed by its title, and one the glossary lacks is marked as such instead of
  // being left out.
  EXPECT_EQ(receptionText({file, "0", {"90059-134", "00024-003", "12345-678"}}),
            "Het bestand FI.DIMN.000123.20240903.00007.R.1.1 is geweigerd (90059-134 Geen "
            "gegevens; 00024-003 Ongeldig; 12345-678 (niet in de woordenlijst)): geen enkele "
            "aangifte erin is verwerkt.");
  // Without codes the brackets disappear as well.
  EXPECT_EQ(receptionText({file, "0", {}}),
            "Het bestand FI.DIMN.000123.20240903.00007.R.1.1 is geweigerd: geen enkele aangifte "
            "erin is verwerkt.");
  // A code other than 0 or 1 is quoted, and the text claims neither receipt nor refusal. An empty
  // file name gets a placeholder.
  EXPECT_EQ(receptionText({"", "5", {}}),
            "Het bestand (zonder naam): ontvangstcode \"5\" staat niet in de woordenlijst (0 of "
            "1), dus of het ontvangen is, is niet zeker.");
}

TEST(AnswerMessages, AnAnomalysLineHasItsSeverityTitleAndLabel) {
  EXPECT_EQ(anomalyDescription({"00024-003", "B", "INSZ ongeldig"}),
            "Blokkerende fout: Ongeldig \u2013 INSZ ongeldig");
  // Without a class, the glossary's severity; without a label, none.
  EXPECT_EQ(anomalyDescription({"90373-460", "", ""}),
            "Niet-percentuele fout: Laattijdige aangifte");
  // A class in the answer goes before the glossary's severity: the same code was a
  // "Niet-percentuele fout" above.
  EXPECT_EQ(anomalyDescription({"90373-460", "W", "Te laat"}),
            "Waarschuwing: Laattijdige aangifte \u2013 Te laat");
  // With neither a class nor a glossary entry the severity is unknown, but the label is still
  // shown.
  EXPECT_EQ(anomalyDescription({"12345-678", "", "iets"}),
            "Ernst onbekend: code 12345-678 staat niet in de woordenlijst \u2013 iets");
  // An unknown class is shown as it stands; the glossary's severity does not replace it.
  EXPECT_EQ(anomalyDescription({"00024-003", "Z", ""}), "Ernst Z: Ongeldig");
  EXPECT_EQ(anomalyDescription({"00024-003", "I", ""}), "Onderzoek: Ongeldig");
}

TEST(AnswerMessages, ResultCellAndColumns) {
  ResultRow row;
  row.verdict = Verdict::kOnbekend;
  row.resultCode = "7";
  // For an unknown verdict the cell shows the code received, so that the reader can look it up.
  EXPECT_EQ(resultCellText(row), "7");
  row.verdict = Verdict::kTimeOut;
  EXPECT_EQ(resultCellText(row), "time-out");
  EXPECT_EQ(resultsSheetName(), "Resultaat");
  EXPECT_EQ(columnHeading(ResultColumn::DimonaNummer), "Dimona-nummer");
  // Only the line numbers appear in the text, the last one joined with "en" instead of a comma.
  EXPECT_EQ(lineCellText({{7, "a", "b"}, {9, "a", "b"}, {12, "a", "b"}}),
            "meerdere lijnen: 7, 9 en 12");
}

TEST(AnswerMessages, FaultsNameTheFile) {
  EXPECT_EQ(answerFaultText("in/FO.NOTI.x", AnswerFault::kOtherRoot, "Dimona"),
            "Het bestand in/FO.NOTI.x is geen Dimona-antwoord: het hoofdelement is Dimona en "
            "niet ACRF of NOTIFICATION.");
  // The reason given follows from the error code; the English message in the Error does not reach
  // the text.
  EXPECT_EQ(writeFaultText("FO.NOTI.x.xlsx",
                           Error{Error::Kind::kIo, "Is a directory", "FO.NOTI.x.xlsx",
                                 std::make_error_code(std::errc::is_a_directory)}),
            "Het resultatenbestand FO.NOTI.x.xlsx kon niet geschreven worden: er bestaat al een "
            "map met die naam.");
  // Here the kind of error alone gives the reason, and "not a zip" stays out.
  EXPECT_EQ(workbookFaultText("werkmap.xlsx", Error{Error::Kind::kNotAWorkbook, "not a zip", ""}),
            "De werkmap werkmap.xlsx kan niet gelezen worden: het is geen Excel-werkmap.");
}

}  // namespace
}  // namespace tv
