#pragma once

// Every Dutch text of the answers' reading, in one table (answer_messages.cpp),
// shared by the window and tessavir-answers: the results sheet's headings and
// cells, the summary, the acknowledgement's lines, and why a file could not
// be read or written.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answer_file.h"
#include "answers/results.h"
#include "base/result.h"

namespace tv {

// The results sheet's name: "Resultaat".
std::string_view resultsSheetName();

// The results sheet's columns; the column order is the sheet's.
enum class ResultColumn {
  Lijn,                 // with a workbook
  Naam,                 // with a workbook
  Voornaam,             // with a workbook
  Rijksregisternummer,
  Resultaat,
  DimonaNummer,
  Foutcodes,
  Omschrijving,
  Bestand,
  Opmerking,            // when a row has a remark
};

std::string_view columnHeading(ResultColumn column);

// "aanvaard", "aanvaard met waarschuwing", "geweigerd", "te valideren",
// "voorlopig antwoord", "time-out", "geen antwoord", "onbekend".
std::string_view verdictText(Verdict verdict);

// The "Resultaat" cell: the verdict's text; for kOnbekend the result code as
// received.
std::string resultCellText(const ResultRow& row);

// One line of "Omschrijving": the anomaly's severity in words (its
// AnomalyClass, else the glossary's severity of its code), the glossary's
// Dutch title of its code, and its label as received.
std::string anomalyDescription(const Anomaly& anomaly);

// The "Lijn" cell when the INSS matches no row or several: "niet in de
// werkmap", "meerdere lijnen: 7 en 9". REQUIRES: persons.size() != 1.
std::string lineCellText(const std::vector<WorkbookPerson>& persons);

// One line of "Opmerking".
std::string remarkText(const Remark& remark);

// "12 aangiften: 10 aanvaard, 1 aanvaard met waarschuwing, 1 geweigerd",
// then the counts of the other verdicts that occur.
std::string summaryText(const NotificationResults& results);

// An acknowledgement's line for one data file: received, or refused with
// its error codes and their titles, and that none of its declarations was
// handled.
std::string receptionText(const Reception& reception);

// Why a file given as an answer is not read.
enum class AnswerFault {
  kCannotOpen,    // missing, a folder that cannot be listed, or the system refuses
  kNotXml,        // not well-formed XML
  kDocumentType,  // a document type declaration: entities, never in an answer
  kTooLarge,      // beyond the reading's limits
  kOtherRoot,     // XML whose root is neither ACRF nor NOTIFICATION: `root`
};

// "Het bestand X is geen Dimona-antwoord: …"; `name` as the user gave it.
std::string answerFaultText(std::string_view name, AnswerFault fault, std::string_view root = {});

// The workbook given beside the answers cannot be read: `error` the reader's.
std::string workbookFaultText(std::string_view name, const Error& error);

// Two or more workbooks given at once.
std::string oneWorkbookText(std::string_view first, std::string_view second);

// The results workbook `name` could not be written: `error` the system's.
std::string writeFaultText(std::string_view name, const Error& error);

// The data file `name` beside an answer cannot be read (`notDimona`: it is
// no data file), so who got no answer is not known; the results are still
// written to `results`.
std::string dataFileWarningText(std::string_view name, bool notDimona, std::string_view results);

// A remark met on `count` rows of the notification `answer`, the first as
// `first`, pointing at the column "Opmerking" of `results`.
std::string remarkWarningText(std::string_view answer, std::string_view first, std::size_t count,
                              std::string_view results);

// None of the files given is an answer.
std::string noAnswersText();

// The window's box titles: after the answers were read, after a failure.
std::string_view answersReadTitle();
std::string_view answersFailedTitle();
// The window's line before a results workbook's name.
std::string resultsWrittenText(std::string_view results);

}  // namespace tv
