/*
 * Turns verdicts, remarks, errors and counts into the sentences shown to the user. Patterns held
 * as constants are marked with N_ and looked up with tr at the moment of use; those in the
 * switches are looked up where they stand. fillPattern then puts values in the place of the names
 * in braces, so a translation can move them within its sentence. A summary takes its parts from
 * the counting helpers, and a description takes its severity and title from the glossary where the
 * answer leaves them open. Nothing here keeps state between calls.
 */
#include "answers/answer_messages.h"

#include <array>

#include "answers/glossary.h"
#include "answers/platform/file_in_use.h"
#include "base/text_pattern.h"
#include "texts/texts.h"
#include "conversion/messages.h"

namespace tv {
namespace {

constexpr std::string_view kSheetName = N_("Resultaat");

// {waarde}, {ander}, {bestand}, {naam}, {aantal} and the like stand for the
// values each text names.

constexpr std::string_view kNotInWorkbook = N_("niet in de werkmap");
constexpr std::string_view kSeveralRows = N_("meerdere lijnen: {lijnen}");
constexpr std::string_view kAnd = N_(" en ");

// A line of "Omschrijving": the severity, the glossary's title, the label.
constexpr std::string_view kDescription = N_("{ernst}: {titel} \u2013 {label}");
// A pattern of its own, so that an anomaly without a label does not end in a loose dash.
constexpr std::string_view kDescriptionWithoutLabel = N_("{ernst}: {titel}");
constexpr std::string_view kTitleUnknown = N_("code {code} staat niet in de woordenlijst");
constexpr std::string_view kSeverityAsReceived = N_("Ernst {waarde}");
constexpr std::string_view kSeverityUnknown = N_("Ernst onbekend");

// The severities (AnomalyClass, zone 00497) in words, at a line's start.
std::string_view severityText(Severity severity) {
  switch (severity) {
    case Severity::kB:
      return tr("Blokkerende fout");
    case Severity::kP:
      return tr("Percentuele fout");
    case Severity::kNP:
      return tr("Niet-percentuele fout");
    case Severity::kD:
      return tr("Fout bij het recht op een vermindering");
    case Severity::kW:
      return tr("Waarschuwing");
    case Severity::kI:
      return tr("Onderzoek");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

// Gives the pattern with its names still open; remarkText fills {waarde} and {ander}. A pattern
// may use both, one or neither, so a new remark needs no change there as long as it keeps to these
// two names.
std::string_view remarkPattern(RemarkId id) {
  switch (id) {
    case RemarkId::GeenResultaatcode:
      return tr("Het antwoord geeft geen resultaatcode.");
    case RemarkId::OnbekendeResultaatcode:
      return tr("Resultaatcode {waarde} staat niet in de woordenlijst (0 tot en met 4).");
    case RemarkId::DimonaNummerOngeldig:
      return tr("Dimona-nummer {waarde} heeft niet de vorm uit de woordenlijst (12 cijfers).");
    case RemarkId::OnbekendeErnst:
      return tr("Ernst {waarde} staat niet in de woordenlijst (B, P, NP, D, W of I).");
    case RemarkId::GeenRijksregisternummer:
      return tr("Het antwoord geeft geen rijksregisternummer.");
    case RemarkId::NietInGegevensbestand:
      return tr("Het gegevensbestand {ander} bevat geen aangifte voor rijksregisternummer {waarde}.");
    case RemarkId::AndereWerkgever:
      return tr("Het antwoord is voor werkgever {waarde}, maar het gegevensbestand is van werkgever "
             "{ander}.");
    case RemarkId::AndereAfzender:
      return tr("Het antwoord is voor afzender {waarde}, maar het gegevensbestand is van afzender "
             "{ander}.");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kSummary = N_("{aangiften}: {aantallen}");
constexpr std::string_view kCountSeparator = ", ";

constexpr std::string_view kReceived = N_("Het bestand {bestand} is ontvangen.");
constexpr std::string_view kRefused =
    N_("Het bestand {bestand} is geweigerd: geen enkele aangifte erin is verwerkt.");
// Chosen when the reception gives at least one ErrorID; kRefused avoids empty brackets when it
// gives none.
constexpr std::string_view kRefusedWithErrors =
    N_("Het bestand {bestand} is geweigerd ({fouten}): geen enkele aangifte erin is verwerkt.");
// The quotes keep the value visible even when it is empty: the user then sees "" and not a gap.
constexpr std::string_view kReceptionUnknown =
    N_("Het bestand {bestand}: ontvangstcode \"{waarde}\" staat niet in de woordenlijst (0 of 1), "
    "dus of het ontvangen is, is niet zeker.");
constexpr std::string_view kNoFileName = N_("(zonder naam)");
constexpr std::string_view kErrorWithTitle = N_("{code} {titel}");
constexpr std::string_view kErrorUnknown = N_("{code} (niet in de woordenlijst)");
constexpr std::string_view kErrorSeparator = "; ";

// Only the pattern for another root uses {root}; for the other faults answerFaultText passes it
// along unused.
std::string_view answerFaultPattern(AnswerFault fault) {
  switch (fault) {
    case AnswerFault::kCannotOpen:
      return tr("Het bestand {naam} kan niet gelezen worden: het bestaat niet of kan niet geopend "
             "worden.");
    case AnswerFault::kNotXml:
      return tr("Het bestand {naam} is geen Dimona-antwoord: het is geen geldig XML-bestand.");
    case AnswerFault::kDocumentType:
      return tr("Het bestand {naam} is geen Dimona-antwoord: het bevat een documenttypedeclaratie "
             "(DOCTYPE), die een antwoord van Dimona nooit heeft; het wordt niet gelezen.");
    case AnswerFault::kTooLarge:
      return tr("Het bestand {naam} is te groot om als Dimona-antwoord gelezen te worden.");
    case AnswerFault::kOtherRoot:
      return tr("Het bestand {naam} is geen Dimona-antwoord: het hoofdelement is {root} en niet ACRF "
             "of NOTIFICATION.");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kWorkbookFault = N_("De werkmap {naam} kan niet gelezen worden: {reden}.");
// Gives a half sentence without capital or full stop, because kWorkbookFault sets it after a colon
// and closes the sentence itself.
std::string_view workbookReason(Error::Kind kind) {
  switch (kind) {
    case Error::Kind::kNotAWorkbook:
      return tr("het is geen Excel-werkmap");
    case Error::Kind::kDamaged:
      return tr("het bestand is beschadigd");
    case Error::Kind::kLimit:
      return tr("het bestand is te groot om te lezen");
    case Error::Kind::kIo:
      return tr("het bestaat niet of kan niet geopend worden");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kOneWorkbook =
    N_("Geef één werkmap tegelijk, niet {eerste} en {tweede}.");

constexpr std::string_view kWriteFault =
    N_("Het resultatenbestand {naam} kon niet geschreven worden: {reden}.");
constexpr std::string_view kWriteFaultOther = N_("Het resultatenbestand {naam} kon niet geschreven "
                                              "worden.");
// More definite than the text for kNoPermission, which names another program as one of two causes;
// writeFaultText tries this one first.
constexpr std::string_view kInUse =
    N_("het is geopend in een ander programma, zoals Excel; sluit het en probeer opnieuw");
// An empty view means that no reason can be given; writeFaultText tests for it and takes the
// shorter sentence, so that nothing ends in an empty reason after the colon.
std::string_view writeReason(WriteFailure why) {
  switch (why) {
    case WriteFailure::kOther:
      return {};
    case WriteFailure::kNoPermission:
      return tr("geen toestemming om het te schrijven, of het is geopend in een ander programma, "
             "zoals Excel; sluit het en probeer opnieuw");
    case WriteFailure::kDiskFull:
      return tr("de schijf is vol");
    case WriteFailure::kReadOnly:
      return tr("de schijf is alleen-lezen");
    case WriteFailure::kFolderInTheWay:
      return tr("er bestaat al een map met die naam");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kDataFileUnreadable =
    N_("Het gegevensbestand {naam} kan niet gelezen worden, dus wie er geen antwoord op kreeg, staat "
    "niet in {resultaten}.");
constexpr std::string_view kDataFileNotDimona =
    N_("Het bestand {naam} is geen Dimona-gegevensbestand, dus wie er geen antwoord op kreeg, staat "
    "niet in {resultaten}.");
// {aantal} takes the text of counted(), such as "3 aangiften", and not a bare number.
constexpr std::string_view kRemarkWarning =
    N_("{antwoord}: {opmerking} ({aantal}; zie de kolom Opmerking in {resultaten})");
constexpr std::string_view kNoAnswers = N_("Geen Dimona-antwoord gevonden (FO.ACRF… of FO.NOTI…).");

constexpr std::string_view kReadTitle = N_("Dimona-antwoorden gelezen");
constexpr std::string_view kFailedTitle = N_("Fout bij het lezen van de Dimona-antwoorden");
constexpr std::string_view kResultsWritten = N_("Resultaten in {naam}:");

// "7", "7 en 9", "7, 9 en 12".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last item is joined by kAnd, the earlier ones by a comma. For 7, 9 and 12: at i = 1 the
    // second of three items is not the last, so ", "; at i = 2 the third is, so " en ". A single
    // item gets no separator, and an empty list gives an empty text.
    if (i > 0) out += i + 1 == items.size() ? tr(kAnd) : kCountSeparator;
    out += items[i];
  }
  return out;
}

// "1 aangifte", "7 aangiften".
std::string counted(std::size_t count) {
  // trn picks the form by the count and leaves {aantal} in it; the number itself is put in
  // afterwards by fillPattern.
  return fillPattern(trn("{aantal} aangifte", "{aantal} aangiften", count),
                     {{"aantal", std::to_string(count)}});
}

// A verdict counted in a summary, "7 aanvaard": the word agrees with its
// count where the language says so.
std::string countedVerdict(Verdict verdict, std::size_t count) {
  // The phrases are written out per verdict, number included, rather than built from verdictText,
  // because trn needs whole phrases to choose between.
  std::string_view form;
  switch (verdict) {
    case Verdict::kAanvaard:
      form = trn("{aantal} aanvaard", "{aantal} aanvaard", count);
      break;
    case Verdict::kAanvaardMetWaarschuwing:
      form = trn("{aantal} aanvaard met waarschuwing", "{aantal} aanvaard met waarschuwing", count);
      break;
    case Verdict::kGeweigerd:
      form = trn("{aantal} geweigerd", "{aantal} geweigerd", count);
      break;
    case Verdict::kTeValideren:
      form = trn("{aantal} te valideren", "{aantal} te valideren", count);
      break;
    case Verdict::kVoorlopigAntwoord:
      form = trn("{aantal} voorlopig antwoord", "{aantal} voorlopig antwoord", count);
      break;
    case Verdict::kTimeOut:
      form = trn("{aantal} time-out", "{aantal} time-out", count);
      break;
    case Verdict::kGeenAntwoord:
      form = trn("{aantal} geen antwoord", "{aantal} geen antwoord", count);
      break;
    case Verdict::kOnbekend:
      form = trn("{aantal} onbekend", "{aantal} onbekend", count);
      break;
  }
  return fillPattern(form, {{"aantal", std::to_string(count)}});
}

}  // namespace

std::string_view resultsSheetName() { return tr(kSheetName); }

std::string_view columnHeading(ResultColumn column) {
  switch (column) {
    case ResultColumn::Lijn:
      return tr("Lijn");
    case ResultColumn::Naam:
      return tr("Naam");
    case ResultColumn::Voornaam:
      return tr("Voornaam");
    case ResultColumn::Rijksregisternummer:
      return tr("Rijksregisternummer");
    case ResultColumn::Resultaat:
      return tr("Resultaat");
    case ResultColumn::DimonaNummer:
      return tr("Dimona-nummer");
    case ResultColumn::Foutcodes:
      return tr("Foutcodes");
    case ResultColumn::Omschrijving:
      return tr("Omschrijving");
    case ResultColumn::Bestand:
      return tr("Bestand");
    case ResultColumn::Opmerking:
      return tr("Opmerking");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

std::string_view verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::kAanvaard:
      return tr("aanvaard");
    case Verdict::kAanvaardMetWaarschuwing:
      return tr("aanvaard met waarschuwing");
    case Verdict::kGeweigerd:
      return tr("geweigerd");
    case Verdict::kTeValideren:
      return tr("te valideren");
    case Verdict::kVoorlopigAntwoord:
      return tr("voorlopig antwoord");
    case Verdict::kTimeOut:
      return tr("time-out");
    case Verdict::kGeenAntwoord:
      return tr("geen antwoord");
    case Verdict::kOnbekend:
      return tr("onbekend");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

std::string resultCellText(const ResultRow& row) {
  // An unknown verdict has just the received code to show, so the cell holds that code as it came,
  // or stays empty when the code is empty.
  return row.verdict == Verdict::kOnbekend ? row.resultCode : std::string(verdictText(row.verdict));
}

// The severity comes from the first source that has one: a class severityOf knows, then the class
// as received, then the glossary's severity of the code, then the text for unknown. A class it
// does not know, say X, thus gives "Ernst X" even when the glossary has a severity for the code,
// because what the answer says goes first. The title depends on the code alone.
std::string anomalyDescription(const Anomaly& anomaly) {
  const GlossaryAnomaly* known = findAnomaly(anomaly.errorId);
  std::string severity;
  if (const auto given = severityOf(anomaly.anomalyClass)) {
    severity = severityText(*given);
  } else if (!anomaly.anomalyClass.empty()) {
    severity = fillPattern(tr(kSeverityAsReceived), {{"waarde", anomaly.anomalyClass}});
  } else if (known != nullptr) {
    severity = severityText(known->severity);
  } else {
    severity = tr(kSeverityUnknown);
  }
  // A string and not a view, since the text for an unknown code is built on the spot and must live
  // until the last fillPattern.
  const std::string title = known != nullptr
                                ? std::string(known->title)
                                : fillPattern(tr(kTitleUnknown), {{"code", anomaly.errorId}});
  // The label is passed in both cases; the shorter pattern has no place for it. If the glossary
  // lacks code 999-999 and the answer gives neither class nor label, the line reads "Ernst
  // onbekend: code 999-999 staat niet in de woordenlijst".
  return fillPattern(anomaly.label.empty() ? tr(kDescriptionWithoutLabel) : tr(kDescription),
                     {{"ernst", severity}, {"titel", title}, {"label", anomaly.label}});
}

// An empty list and a list of several are told apart here; one person would give "meerdere lijnen:
// 7", which is why the caller must handle that case itself.
std::string lineCellText(const std::vector<WorkbookPerson>& persons) {
  if (persons.empty()) return std::string(tr(kNotInWorkbook));
  std::vector<std::string> rows;
  for (const WorkbookPerson& person : persons) rows.push_back(std::to_string(person.row));
  return fillPattern(tr(kSeveralRows), {{"lijnen", listed(rows)}});
}

std::string remarkText(const Remark& remark) {
  return fillPattern(remarkPattern(remark.id), {{"waarde", remark.value}, {"ander", remark.other}});
}

std::string summaryText(const NotificationResults& results) {
  std::size_t total = 0;
  for (std::size_t count : results.counts) total += count;
  std::string counts;
  for (std::size_t i = 0; i < kVerdicts; ++i) {
    // The index doubles as the verdict, so the enum has to run from 0 without gaps up to
    // kVerdicts, in step with results.counts. Its order is also the order of the verdicts in the
    // summary.
    const auto verdict = static_cast<Verdict>(i);
    // These three show even at zero, the others when they occur. With 2 refused, 1 time-out and
    // nothing else, the text is "3 aangiften: 0 aanvaard, 0 aanvaard met waarschuwing, 2
    // geweigerd, 1 time-out".
    const bool always = verdict == Verdict::kAanvaard ||
                        verdict == Verdict::kAanvaardMetWaarschuwing ||
                        verdict == Verdict::kGeweigerd;
    if (!always && results.counts[i] == 0) continue;
    if (!counts.empty()) counts += kCountSeparator;
    counts += countedVerdict(verdict, results.counts[i]);
  }
  return fillPattern(tr(kSummary), {{"aangiften", counted(total)}, {"aantallen", counts}});
}

std::string receptionText(const Reception& reception) {
  const std::string file = reception.fileName.empty() ? std::string(tr(kNoFileName))
                                                      : reception.fileName;
  // An empty optional equals no code: it fails the test for kOk and passes the one for not kNok.
  // Text that is no result code thus ends in the same message as a code with no meaning for a
  // reception, and a file is called refused on kNok alone.
  const std::optional<ResultCode> code = resultCodeOf(reception.resultCode);
  if (code == ResultCode::kOk) return fillPattern(tr(kReceived), {{"bestand", file}});
  if (code != ResultCode::kNok) {
    return fillPattern(tr(kReceptionUnknown), {{"bestand", file}, {"waarde", reception.resultCode}});
  }
  std::string errors;
  // Ids are listed in the order received, repeats included. Two ids, the second not in the
  // glossary, give the first with its title, "; ", and the second with "(niet in de
  // woordenlijst)".
  for (const std::string& id : reception.errorIds) {
    if (!errors.empty()) errors += kErrorSeparator;
    const GlossaryAnomaly* known = findAnomaly(id);
    errors += known != nullptr ? fillPattern(tr(kErrorWithTitle), {{"code", id}, {"titel", known->title}})
                               : fillPattern(tr(kErrorUnknown), {{"code", id}});
  }
  return fillPattern(errors.empty() ? tr(kRefused) : tr(kRefusedWithErrors),
                     {{"bestand", file}, {"fouten", errors}});
}

std::string answerFaultText(std::string_view name, AnswerFault fault, std::string_view root) {
  return fillPattern(answerFaultPattern(fault), {{"naam", name}, {"root", root}});
}

// Uses just the kind of the error; its technical text is left to the caller, who can show it as a
// detail.
std::string workbookFaultText(std::string_view name, const Error& error) {
  return fillPattern(tr(kWorkbookFault), {{"naam", name}, {"reden", workbookReason(error.kind)}});
}

std::string oneWorkbookText(std::string_view first, std::string_view second) {
  return fillPattern(tr(kOneWorkbook), {{"eerste", first}, {"tweede", second}});
}

std::string writeFaultText(std::string_view name, const Error& error) {
  // A file in use is tested first, because its text tells the user what to do. Both tests go by
  // error.code and not by the kind or the message, so a caller has to pass the system's code along
  // to get a precise reason.
  const std::string_view reason =
      isFileInUse(error.code) ? tr(kInUse) : writeReason(writeFailureOf(error.code));
  if (reason.empty()) return fillPattern(tr(kWriteFaultOther), {{"naam", name}});
  return fillPattern(tr(kWriteFault), {{"naam", name}, {"reden", reason}});
}

std::string dataFileWarningText(std::string_view name, bool notDimona, std::string_view results) {
  return fillPattern(notDimona ? tr(kDataFileNotDimona) : tr(kDataFileUnreadable),
                     {{"naam", name}, {"resultaten", results}});
}

// `first` is a remark already filled in and stands as the example for all `count` rows; the sheet
// shows the text of the others.
std::string remarkWarningText(std::string_view answer, std::string_view first, std::size_t count,
                              std::string_view results) {
  return fillPattern(tr(kRemarkWarning), {{"antwoord", answer},
                                      {"opmerking", first},
                                      {"aantal", counted(count)},
                                      {"resultaten", results}});
}

std::string noAnswersText() { return std::string(tr(kNoAnswers)); }

std::string_view answersReadTitle() { return tr(kReadTitle); }
std::string_view answersFailedTitle() { return tr(kFailedTitle); }

// Ends in a colon, as answersMessage puts the summary on the next line.
std::string resultsWrittenText(std::string_view results) {
  return fillPattern(tr(kResultsWritten), {{"naam", results}});
}

}  // namespace tv
