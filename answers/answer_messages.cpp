#include "answers/answer_messages.h"

#include <array>

#include "answers/glossary.h"
#include "answers/platform/file_in_use.h"
#include "base/text_pattern.h"
#include "conversion/messages.h"

namespace tv {
namespace {

constexpr std::string_view kSheetName = "Resultaat";

// {waarde}, {ander}, {bestand}, {naam}, {aantal} and the like stand for the
// values each text names.

constexpr std::string_view kNotInWorkbook = "niet in de werkmap";
constexpr std::string_view kSeveralRows = "meerdere lijnen: {lijnen}";
constexpr std::string_view kAnd = " en ";

// A line of "Omschrijving": the severity, the glossary's title, the label.
constexpr std::string_view kDescription = "{ernst}: {titel} \u2013 {label}";
constexpr std::string_view kDescriptionWithoutLabel = "{ernst}: {titel}";
constexpr std::string_view kTitleUnknown = "code {code} staat niet in de woordenlijst";
constexpr std::string_view kSeverityAsReceived = "Ernst {waarde}";
constexpr std::string_view kSeverityUnknown = "Ernst onbekend";

// The severities (AnomalyClass, zone 00497) in words, at a line's start.
std::string_view severityText(Severity severity) {
  switch (severity) {
    case Severity::kB:
      return "Blokkerende fout";
    case Severity::kP:
      return "Percentuele fout";
    case Severity::kNP:
      return "Niet-percentuele fout";
    case Severity::kD:
      return "Fout bij het recht op een vermindering";
    case Severity::kW:
      return "Waarschuwing";
    case Severity::kI:
      return "Onderzoek";
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

std::string_view remarkPattern(RemarkId id) {
  switch (id) {
    case RemarkId::GeenResultaatcode:
      return "Het antwoord geeft geen resultaatcode.";
    case RemarkId::OnbekendeResultaatcode:
      return "Resultaatcode {waarde} staat niet in de woordenlijst (0 tot en met 4).";
    case RemarkId::DimonaNummerOngeldig:
      return "Dimona-nummer {waarde} heeft niet de vorm uit de woordenlijst (12 cijfers).";
    case RemarkId::OnbekendeErnst:
      return "Ernst {waarde} staat niet in de woordenlijst (B, P, NP, D, W of I).";
    case RemarkId::GeenRijksregisternummer:
      return "Het antwoord geeft geen rijksregisternummer.";
    case RemarkId::NietInGegevensbestand:
      return "Het gegevensbestand {ander} bevat geen aangifte voor rijksregisternummer {waarde}.";
    case RemarkId::AndereWerkgever:
      return "Het antwoord is voor werkgever {waarde}, maar het gegevensbestand is van werkgever "
             "{ander}.";
    case RemarkId::AndereAfzender:
      return "Het antwoord is voor afzender {waarde}, maar het gegevensbestand is van afzender "
             "{ander}.";
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kOneDeclaration = "1 aangifte";
constexpr std::string_view kDeclarations = "{aantal} aangiften";
constexpr std::string_view kSummary = "{aangiften}: {aantallen}";
constexpr std::string_view kCountSeparator = ", ";

constexpr std::string_view kReceived = "Het bestand {bestand} is ontvangen.";
constexpr std::string_view kRefused =
    "Het bestand {bestand} is geweigerd: geen enkele aangifte erin is verwerkt.";
constexpr std::string_view kRefusedWithErrors =
    "Het bestand {bestand} is geweigerd ({fouten}): geen enkele aangifte erin is verwerkt.";
constexpr std::string_view kReceptionUnknown =
    "Het bestand {bestand}: ontvangstcode \"{waarde}\" staat niet in de woordenlijst (0 of 1), "
    "dus of het ontvangen is, is niet zeker.";
constexpr std::string_view kNoFileName = "(zonder naam)";
constexpr std::string_view kErrorWithTitle = "{code} {titel}";
constexpr std::string_view kErrorUnknown = "{code} (niet in de woordenlijst)";
constexpr std::string_view kErrorSeparator = "; ";

std::string_view answerFaultPattern(AnswerFault fault) {
  switch (fault) {
    case AnswerFault::kCannotOpen:
      return "Het bestand {naam} kan niet gelezen worden: het bestaat niet of kan niet geopend "
             "worden.";
    case AnswerFault::kNotXml:
      return "Het bestand {naam} is geen Dimona-antwoord: het is geen geldig XML-bestand.";
    case AnswerFault::kDocumentType:
      return "Het bestand {naam} is geen Dimona-antwoord: het bevat een documenttypedeclaratie "
             "(DOCTYPE), die een antwoord van Dimona nooit heeft; het wordt niet gelezen.";
    case AnswerFault::kTooLarge:
      return "Het bestand {naam} is te groot om als Dimona-antwoord gelezen te worden.";
    case AnswerFault::kOtherRoot:
      return "Het bestand {naam} is geen Dimona-antwoord: het hoofdelement is {root} en niet ACRF "
             "of NOTIFICATION.";
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kWorkbookFault = "De werkmap {naam} kan niet gelezen worden: {reden}.";
std::string_view workbookReason(Error::Kind kind) {
  switch (kind) {
    case Error::Kind::kNotAWorkbook:
      return "het is geen Excel-werkmap";
    case Error::Kind::kDamaged:
      return "het bestand is beschadigd";
    case Error::Kind::kLimit:
      return "het bestand is te groot om te lezen";
    case Error::Kind::kIo:
      return "het bestaat niet of kan niet geopend worden";
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kOneWorkbook =
    "Geef één werkmap tegelijk, niet {eerste} en {tweede}.";

constexpr std::string_view kWriteFault =
    "Het resultatenbestand {naam} kon niet geschreven worden: {reden}.";
constexpr std::string_view kWriteFaultOther = "Het resultatenbestand {naam} kon niet geschreven "
                                              "worden.";
constexpr std::string_view kInUse =
    "het is geopend in een ander programma, zoals Excel; sluit het en probeer opnieuw";
std::string_view writeReason(WriteFailure why) {
  switch (why) {
    case WriteFailure::kOther:
      return {};
    case WriteFailure::kNoPermission:
      return "geen toestemming om het te schrijven, of het is geopend in een ander programma, "
             "zoals Excel; sluit het en probeer opnieuw";
    case WriteFailure::kDiskFull:
      return "de schijf is vol";
    case WriteFailure::kReadOnly:
      return "de schijf is alleen-lezen";
    case WriteFailure::kFolderInTheWay:
      return "er bestaat al een map met die naam";
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kDataFileUnreadable =
    "Het gegevensbestand {naam} kan niet gelezen worden, dus wie er geen antwoord op kreeg, staat "
    "niet in {resultaten}.";
constexpr std::string_view kDataFileNotDimona =
    "Het bestand {naam} is geen Dimona-gegevensbestand, dus wie er geen antwoord op kreeg, staat "
    "niet in {resultaten}.";
constexpr std::string_view kRemarkWarning =
    "{antwoord}: {opmerking} ({aantal}; zie de kolom Opmerking in {resultaten})";
constexpr std::string_view kNoAnswers = "Geen Dimona-antwoord gevonden (FO.ACRF… of FO.NOTI…).";

constexpr std::string_view kReadTitle = "Dimona-antwoorden gelezen";
constexpr std::string_view kFailedTitle = "Fout bij het lezen van de Dimona-antwoorden";
constexpr std::string_view kResultsWritten = "Resultaten in {naam}:";

// "7", "7 en 9", "7, 9 en 12".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? kAnd : kCountSeparator;
    out += items[i];
  }
  return out;
}

std::string counted(std::size_t count) {
  return count == 1 ? std::string(kOneDeclaration)
                    : fillPattern(kDeclarations, {{"aantal", std::to_string(count)}});
}

}  // namespace

std::string_view resultsSheetName() { return kSheetName; }

std::string_view columnHeading(ResultColumn column) {
  switch (column) {
    case ResultColumn::Lijn:
      return "Lijn";
    case ResultColumn::Naam:
      return "Naam";
    case ResultColumn::Voornaam:
      return "Voornaam";
    case ResultColumn::Rijksregisternummer:
      return "Rijksregisternummer";
    case ResultColumn::Resultaat:
      return "Resultaat";
    case ResultColumn::DimonaNummer:
      return "Dimona-nummer";
    case ResultColumn::Foutcodes:
      return "Foutcodes";
    case ResultColumn::Omschrijving:
      return "Omschrijving";
    case ResultColumn::Bestand:
      return "Bestand";
    case ResultColumn::Opmerking:
      return "Opmerking";
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

std::string_view verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::kAanvaard:
      return "aanvaard";
    case Verdict::kAanvaardMetWaarschuwing:
      return "aanvaard met waarschuwing";
    case Verdict::kGeweigerd:
      return "geweigerd";
    case Verdict::kTeValideren:
      return "te valideren";
    case Verdict::kVoorlopigAntwoord:
      return "voorlopig antwoord";
    case Verdict::kTimeOut:
      return "time-out";
    case Verdict::kGeenAntwoord:
      return "geen antwoord";
    case Verdict::kOnbekend:
      return "onbekend";
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

std::string resultCellText(const ResultRow& row) {
  return row.verdict == Verdict::kOnbekend ? row.resultCode : std::string(verdictText(row.verdict));
}

std::string anomalyDescription(const Anomaly& anomaly) {
  const GlossaryAnomaly* known = findAnomaly(anomaly.errorId);
  std::string severity;
  if (const auto given = severityOf(anomaly.anomalyClass)) {
    severity = severityText(*given);
  } else if (!anomaly.anomalyClass.empty()) {
    severity = fillPattern(kSeverityAsReceived, {{"waarde", anomaly.anomalyClass}});
  } else if (known != nullptr) {
    severity = severityText(known->severity);
  } else {
    severity = kSeverityUnknown;
  }
  const std::string title = known != nullptr
                                ? std::string(known->title)
                                : fillPattern(kTitleUnknown, {{"code", anomaly.errorId}});
  return fillPattern(anomaly.label.empty() ? kDescriptionWithoutLabel : kDescription,
                     {{"ernst", severity}, {"titel", title}, {"label", anomaly.label}});
}

std::string lineCellText(const std::vector<WorkbookPerson>& persons) {
  if (persons.empty()) return std::string(kNotInWorkbook);
  std::vector<std::string> rows;
  for (const WorkbookPerson& person : persons) rows.push_back(std::to_string(person.row));
  return fillPattern(kSeveralRows, {{"lijnen", listed(rows)}});
}

std::string remarkText(const Remark& remark) {
  return fillPattern(remarkPattern(remark.id), {{"waarde", remark.value}, {"ander", remark.other}});
}

std::string summaryText(const NotificationResults& results) {
  std::size_t total = 0;
  for (std::size_t count : results.counts) total += count;
  std::string counts;
  for (std::size_t i = 0; i < kVerdicts; ++i) {
    const auto verdict = static_cast<Verdict>(i);
    const bool always = verdict == Verdict::kAanvaard ||
                        verdict == Verdict::kAanvaardMetWaarschuwing ||
                        verdict == Verdict::kGeweigerd;
    if (!always && results.counts[i] == 0) continue;
    if (!counts.empty()) counts += kCountSeparator;
    counts += std::to_string(results.counts[i]);
    counts += ' ';
    counts += verdictText(verdict);
  }
  return fillPattern(kSummary, {{"aangiften", counted(total)}, {"aantallen", counts}});
}

std::string receptionText(const Reception& reception) {
  const std::string file = reception.fileName.empty() ? std::string(kNoFileName)
                                                      : reception.fileName;
  const std::optional<ResultCode> code = resultCodeOf(reception.resultCode);
  if (code == ResultCode::kOk) return fillPattern(kReceived, {{"bestand", file}});
  if (code != ResultCode::kNok) {
    return fillPattern(kReceptionUnknown, {{"bestand", file}, {"waarde", reception.resultCode}});
  }
  std::string errors;
  for (const std::string& id : reception.errorIds) {
    if (!errors.empty()) errors += kErrorSeparator;
    const GlossaryAnomaly* known = findAnomaly(id);
    errors += known != nullptr ? fillPattern(kErrorWithTitle, {{"code", id}, {"titel", known->title}})
                               : fillPattern(kErrorUnknown, {{"code", id}});
  }
  return fillPattern(errors.empty() ? kRefused : kRefusedWithErrors,
                     {{"bestand", file}, {"fouten", errors}});
}

std::string answerFaultText(std::string_view name, AnswerFault fault, std::string_view root) {
  return fillPattern(answerFaultPattern(fault), {{"naam", name}, {"root", root}});
}

std::string workbookFaultText(std::string_view name, const Error& error) {
  return fillPattern(kWorkbookFault, {{"naam", name}, {"reden", workbookReason(error.kind)}});
}

std::string oneWorkbookText(std::string_view first, std::string_view second) {
  return fillPattern(kOneWorkbook, {{"eerste", first}, {"tweede", second}});
}

std::string writeFaultText(std::string_view name, const Error& error) {
  const std::string_view reason =
      isFileInUse(error.code) ? kInUse : writeReason(writeFailureOf(error.code));
  if (reason.empty()) return fillPattern(kWriteFaultOther, {{"naam", name}});
  return fillPattern(kWriteFault, {{"naam", name}, {"reden", reason}});
}

std::string dataFileWarningText(std::string_view name, bool notDimona, std::string_view results) {
  return fillPattern(notDimona ? kDataFileNotDimona : kDataFileUnreadable,
                     {{"naam", name}, {"resultaten", results}});
}

std::string remarkWarningText(std::string_view answer, std::string_view first, std::size_t count,
                              std::string_view results) {
  return fillPattern(kRemarkWarning, {{"antwoord", answer},
                                      {"opmerking", first},
                                      {"aantal", counted(count)},
                                      {"resultaten", results}});
}

std::string noAnswersText() { return std::string(kNoAnswers); }

std::string_view answersReadTitle() { return kReadTitle; }
std::string_view answersFailedTitle() { return kFailedTitle; }

std::string resultsWrittenText(std::string_view results) {
  return fillPattern(kResultsWritten, {{"naam", results}});
}

}  // namespace tv
