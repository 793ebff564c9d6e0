/*
 * Turns refusals, warnings, error codes and counts into the sentences the user reads. A problem's
 * id picks a pattern with named places, tr() gives it in the language in use, and fill() puts the
 * values in. A refusal can be told as a box or as a list entry; both are built from refusalText()
 * and refusalDetails(), so their wording stays the same. Cell values pass through shown() or
 * quoted() first, which keeps a long or broken value from spoiling a line. The functions keep
 * nothing between calls and need no order among themselves.
 */
#include "conversion/messages.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "base/text_pattern.h"
#include "base/utf8.h"
#include "conversion/sheet_layout.h"
#include "texts/texts.h"

namespace tv {
namespace {

// N_ leaves the Dutch text as it is in a constant; the lookup comes later, when the constant is
// handed to tr() at its use. A constant shown without tr() would stay Dutch whatever language is
// in use.
constexpr std::string_view kRefusalTitle = N_("Fout in Excel bestand ");

// {cel}, {lijn}, {naam}, {blad}, {aantal} and {waarde} stand for the
// problem's cell, row, file name, sheet name, count and quoted value;
// {inhoud} for what the cell holds, told with its kind.
std::string_view refusalPattern(MessageId id) {
  // Keep this switch without a default label: one would silence the compiler's check, and a new id
  // could slip through without a sentence. Sentences with A2 or F2 written out serve ids that
  // concern that single cell, so they do not depend on the refusal's `cell`.
  switch (id) {
    case MessageId::Emptyline_deel1:
      return tr("Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te "
             "verbeteren.");
    case MessageId::Emptyline_deel2:
      return tr("Op lijn 2 van het Excel-bestand mogen Instellingsnummer en Referentie niet beiden "
             "tegelijkertijd leeg zijn, gelieve te verbeteren.");
    case MessageId::Emptyline:
      return tr("Er is een lege rij in de excel file, programma stopt.");
    case MessageId::GeenExcelBestand:
      return tr("Het gekozen bestand is geen geldig Excel-bestand (.xlsx), programma stopt.");
    case MessageId::GeenDatum:
      // Uses {inhoud} rather than {waarde}, because a text 16/12/2024 looks just like a date in
      // the spreadsheet. Naming the kind shows why the cell is refused: Cel B2 bevat "16/12/2024"
      // als tekst en geen datum.
      return tr("Cel {cel} bevat {inhoud} en geen datum.");
    case MessageId::DatumInPlaatsVanRszNummer:
      return tr("Cel A2 bevat de datum {waarde} in plaats van het RSZ-nummer, gelieve te verbeteren.");
    case MessageId::DatumInPlaatsVanVolgnummer:
      return tr("Cel F2 bevat de datum {waarde} in plaats van het volgnummer, gelieve te verbeteren.");
    case MessageId::RijksregisternummerOntbreekt:
      return tr("Op lijn {lijn} van het Excel-bestand ontbreekt het rijksregisternummer in kolom A, "
             "gelieve te verbeteren.");
    case MessageId::FormuleZonderWaarde:
      return tr("Cel {cel} bevat een formule zonder berekende waarde; open het bestand in Excel, "
             "bewaar het en probeer opnieuw.");
    case MessageId::TekensInBestandsnaam:
      return tr("Cel {cel} bevat \"{waarde}\", met een teken dat niet in een bestandsnaam mag (/ \\ "
             ": * ? \" < > | of een onzichtbaar teken), gelieve te verbeteren.");
    case MessageId::TekensInXml:
      return tr("Cel {cel} bevat \"{waarde}\", met een teken dat niet in een XML-bestand mag (een "
             "onzichtbaar stuurteken of een ongeldig teken), gelieve te verbeteren.");
    case MessageId::GeenVolgnummer:
      return tr("Cel F2 bevat \"{waarde}\" en geen volgnummer, en het bestand {naam} bestaat al, "
             "gelieve te verbeteren.");
    case MessageId::WerkbladLeeg:
      return tr("Het eerste werkblad, \"{blad}\", is het enige dat gelezen wordt, en het is leeg "
             "(niets op lijn 2, geen personen); de werkmap heeft {aantal} werkbladen, dus zet het "
             "ingevulde werkblad vooraan.");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

// The details under a refusal.
constexpr std::string_view kEmptyCellText = N_("Cel {cel} ({label}) is leeg.");
// The labels of row 2's cells, A2 to H2: the template's headings in row 1.
constexpr std::array<std::string_view, 8> kRow2Labels = {
    N_("RSZ-nummer werkgever"),  // A2
    N_("Begindatum"),            // B2
    N_("Einddatum"),             // C2
    N_("Instellingsnummer"),     // D2
    N_("Referentie"),            // E2
    N_("Volgnummer"),            // F2
    N_("Bestandstype"),          // G2
    N_("Afzender"),              // H2
};
// row2Label() indexes the array by column letter, so a header column added without its label has
// to stop the build here rather than lead to a read past the end.
static_assert(kRow2Labels.size() == sheet::kLastHeaderColumn);

// The label of `cell`. REQUIRES: `cell` is one of A2 to H2.
std::string_view row2Label(std::string_view cell) {
  assert(cell.size() == 2 && cell[0] >= 'A' && cell[1] == '2');
  // The column letter gives the index: "A2" becomes 0 and "F2" becomes 5, the label "Volgnummer".
  // The digit plays no part in the lookup; the assert above merely holds callers to row 2.
  const auto column = static_cast<std::size_t>(cell[0] - 'A');
  assert(column < kRow2Labels.size());
  return tr(kRow2Labels[column]);
}
// Taken when the refusal has `rowStored` set. The row looks empty but its formatted cells are
// still in the sheet, so this text advises deleting it, while the one below also offers filling it
// in.
constexpr std::string_view kEmptyRowStoredText =
    N_("Lijn {lijn} is leeg, maar het werkblad bewaart er nog opgemaakte cellen, zoals een "
    "rekenblad onder de gegevens achterlaat; verwijder die rij (rechtsklik op rijnummer {lijn}, "
    "Verwijderen).");
constexpr std::string_view kEmptyRowText =
    N_("Lijn {lijn} is leeg; verwijder die rij (rechtsklik op rijnummer {lijn}, Verwijderen) of "
    "vul ze in.");

// What a cell holds, by its kind, for {inhoud}.
constexpr std::string_view kHoldsText = N_("\"{waarde}\" als tekst");
constexpr std::string_view kHoldsNumber = N_("het getal {waarde}");
constexpr std::string_view kHoldsTruthValue = N_("de waarheidswaarde {waarde}");
constexpr std::string_view kHoldsDate = N_("de datum {waarde}");

// The second line of GeenExcelBestand.
std::string_view unreadableReason(Unreadable id) {
  switch (id) {
    case Unreadable::kCannotOpen:
      return tr("het bestand bestaat niet of kan niet geopend worden");
    case Unreadable::kNotAWorkbook:
      return tr("het bestand is geen Excel-werkmap");
    case Unreadable::kDamaged:
      return tr("het bestand is beschadigd");
    case Unreadable::kTooLarge:
      return tr("het bestand is te groot om te lezen");
    case Unreadable::kProtectedOrOldXls:
      return tr("het bestand is met een wachtwoord beveiligd of is een oud .xls-bestand; bewaar het "
             "in Excel als .xlsx zonder wachtwoord");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

// Besides those above: {wordt} for what the value becomes in the files;
// {eerste}, {laatste}, {lege1} and {lege2} for rows.
std::string_view warningPattern(WarningId id) {
  switch (id) {
    case WarningId::RszNummerOngeldig:
      return tr("Cel A2 bevat \"{waarde}\" en dat is geen RSZ-nummer dat Dimona aanvaardt (een getal "
             "van ten hoogste 9 cijfers, van 100006 tot 199999934).");
    case WarningId::RszNummerControlegetal:
      return tr("Cel A2 bevat het RSZ-nummer {waarde}, maar het controlegetal (de laatste 2 cijfers) "
             "klopt niet; Dimona zal de aangiften weigeren.");
    case WarningId::RszNummerVoorlopig:
      return tr("Cel A2 bevat het voorlopige nummer {waarde}; een voorlopig nummer hoort elders in "
             "de aangifte en niet als RSZ-nummer, dus Dimona zal de aangiften weigeren.");
    case WarningId::DatumTeVroeg:
      return tr("Cel {cel} bevat de datum {waarde}, van voor 1920; kijk de datum na.");
    case WarningId::DatumTeVer:
      return tr("Cel {cel} bevat de datum {waarde}, meer dan tien jaar in de toekomst; kijk de datum "
             "na.");
    case WarningId::EindeVoorBegin:
      return tr("Cel C2 bevat de einddatum {waarde}, die voor de begindatum in cel B2 ligt; kijk de "
             "periode na.");
    case WarningId::ReferentieLeeg:
      return tr("Op lijn 2 geven Instellingsnummer en Referentie (D2 en E2) samen een lege "
             "referentie; Dimona vraagt 1 tot 20 tekens.");
    case WarningId::ReferentieTeLang:
      return tr("Op lijn 2 geven Instellingsnummer en Referentie (D2 en E2) samen de referentie "
             "\"{waarde}\", langer dan 20 tekens; Dimona aanvaardt er ten hoogste 20.");
    case WarningId::BestandstypeOnbekend:
      return tr("Cel G2 bevat \"{waarde}\" als bestandstype; dat moet T (test) of R (echt) zijn.");
    case WarningId::AfzenderGeenZesCijfers:
      return tr("Cel H2 bevat \"{waarde}\" als afzender in de bestandsnamen; Dimona verwacht 6 "
             "cijfers, zoals 000123 (vul het in als tekst).");
    case WarningId::RijksregisternummerGeenElfCijfers:
      return tr("Cel {cel} bevat \"{waarde}\" en dat is geen rijksregisternummer van 11 cijfers; "
             "Dimona zal deze aangifte weigeren.");
    case WarningId::RijksregisternummerControlegetal:
      return tr("Cel {cel} bevat het rijksregisternummer {waarde}, maar het controlegetal (de "
             "laatste 2 cijfers) klopt niet; Dimona zal deze aangifte weigeren.");
    case WarningId::RijksregisternummerAangevuld:
      // A number keeps no leading zero, so an 11-digit value that starts with 0 comes out of a
      // number cell with fewer digits. The sentence therefore shows both forms: {waarde} as the
      // cell has it and {wordt} as it is declared.
      return tr("Cel {cel} bevat het rijksregisternummer {waarde} als getal, zonder de 0 vooraan; "
             "het wordt aangegeven als {wordt}.");
    case WarningId::RijksregisternummerDubbel:
      return tr("Op lijn {lijn} staat hetzelfde rijksregisternummer {waarde} als op lijn {eerste}; "
             "Dimona zal de tweede aangifte weigeren.");
    case WarningId::AardVanTewerkstelling:
      return tr("Cel {cel} bevat \"{waarde}\" en niet precies \"Arbeider\" of \"Bediende\"; de "
             "persoon is aangegeven als bediende (EMPLOYEE).");
    case WarningId::AardVanTewerkstellingLeeg:
      return tr("Cel {cel} is leeg; de persoon is aangegeven als bediende (EMPLOYEE).");
    case WarningId::VolgnummerGeenGeheelGetal:
      return tr("Cel F2 bevat \"{waarde}\" en dat is geen geheel getal van minstens 1; de "
             "bestandsnamen krijgen volgnummer {wordt}.");
    case WarningId::PersonenNaLegeRijen:
      // Worded for a range of rows. When {lijn} and {laatste} are the same row, warningProblem()
      // puts kPersonBelowText in its place.
      return tr("Onder de lege rijen {lege1} en {lege2} staan nog personen (lijn {lijn} tot "
             "{laatste}); zij zijn niet aangegeven.");
    case WarningId::GeenPersonen:
      return tr("Vanaf lijn 6 staat geen enkele persoon in het Excel-bestand; Dimona weigert een "
             "bestand zonder aangiften.");
    case WarningId::AlAangegeven:
      // {bestand} is the file that already holds the number. Its name goes in uncut, so the user
      // can find the file, while {waarde} passes through quoted().
      return tr("Lijn {lijn}: {waarde} staat al in {bestand} voor een overlappende periode; Dimona "
             "zal de tweede aangifte weigeren.");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

// GeenPersonen when persons stand below the empty rows that ended the walk.
constexpr std::string_view kNoPersonAboveText =
    N_("Boven de lege rijen {lege1} en {lege2} staat geen enkele persoon; Dimona weigert een "
    "bestand zonder aangiften.");

// PersonenNaLegeRijen for a single row below.
constexpr std::string_view kPersonBelowText =
    N_("Onder de lege rijen {lege1} en {lege2} staat nog een persoon (lijn {lijn}); die is niet "
    "aangegeven.");

// How a line of a list of problems begins, by the problem's kind.
constexpr std::string_view kFoutPrefix = N_("fout: ");
constexpr std::string_view kWaarschuwingPrefix = N_("waarschuwing: ");
// The closing line of a list: {fouten} and {waarschuwingen} counted (trn).
constexpr std::string_view kCountText = N_("{fouten} en {waarschuwingen} gevonden.");

constexpr std::string_view kWriteFailureTitle = N_("Fout bij aanmaken bestanden");
// Ends in a colon because a Dutch reason follows directly; the text below ends in a semicolon
// because "technische details: " follows with a colon of its own. The trailing blanks are needed,
// since writeFailureMessage() adds none.
constexpr std::string_view kWriteFailureText = N_("Het bestand {naam} kon niet aangemaakt worden: ");
constexpr std::string_view kWriteFailureOtherText =
    N_("Het bestand {naam} kon niet aangemaakt worden; ");
constexpr std::string_view kTechnicalDetail = N_("technische details: ");

// Why output could not be written, in Dutch; empty for kOther, which has no
// reason of its own.
std::string_view writeFailureReason(WriteFailure why) {
  switch (why) {
    case WriteFailure::kOther:
      return {};
    case WriteFailure::kNoPermission:
      return tr("geen toestemming om het bestand in deze map te schrijven");
    case WriteFailure::kDiskFull:
      return tr("de schijf is vol");
    case WriteFailure::kReadOnly:
      return tr("de schijf is alleen-lezen");
    case WriteFailure::kFolderInTheWay:
      return tr("er bestaat al een map met die naam");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

// How many persons a pair declares, and as what: each counted (trn).
constexpr std::string_view kPersonCountText = N_("{personen}: {arbeiders}, {bedienden}");

// An earlier data file that could not be read for persons declared twice.
constexpr std::string_view kUnreadFileText =
    N_("Het bestand {bestand} kon niet gelezen worden ({reden}); wie erin staat, is niet nagekeken "
    "op een dubbele aangifte.");
constexpr std::string_view kUnreadFolderText =
    N_("De map van het Excel-bestand kon niet gelezen worden; de personen zijn niet nagekeken op "
    "een aangifte in een eerder bestand.");

// Why an earlier data file could not be read.
std::string_view unreadFileReason(Error::Kind why) {
  // Two kinds share one sentence: for a data file, "no workbook" and "damaged" both come down to
  // content that is not a usable declaration. The wording differs from unreadableReason(), which
  // speaks of the user's Excel workbook.
  switch (why) {
    case Error::Kind::kIo:
      return tr("het kan niet geopend worden");
    case Error::Kind::kLimit:
      return tr("het is te groot om te lezen");
    case Error::Kind::kNotAWorkbook:
    case Error::Kind::kDamaged:
      return tr("het is beschadigd of is geen Dimona-aangifte");
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

constexpr std::string_view kCreatedTitle = N_("Dimona bestanden aangemaakt");
constexpr std::string_view kCreatedText = N_("Volgende bestanden aangemaakt: ");
constexpr std::string_view kSequenceMovedOne =
    N_("Volgnummer {gebruikt} gebruikt: een bestand met volgnummer {eerste} bestond al.");
constexpr std::string_view kSequenceMovedMore =
    N_("Volgnummer {gebruikt} gebruikt: bestanden met volgnummer {eerste} tot en met {laatste} "
    "bestonden al.");

// `pattern` must already have gone through tr() or trn(). Translating comes before filling,
// because a sentence with its values in place is no longer one of the texts that can be looked up.
std::string fill(std::string_view pattern, PatternFields fields) {
  return fillPattern(pattern, fields);
}

// A value as a problem's line quotes it: on one line (control characters
// shown as blanks) and at most kMostQuotedCharacters long ("…" marks a cut).
constexpr std::size_t kMostQuotedCharacters = 40;

std::string quoted(std::string_view value) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < value.size(); ++characters) {
    // The limit counts code points, not bytes, so a cut never splits a character. The test runs
    // while input is still left: a value of exactly 40 characters ends the loop without a mark,
    // and one of 41 gives its first 40 and then the "…".
    if (characters == kMostQuotedCharacters) {
      out += "\u2026";
      break;
    }
    char32_t cp = nextCodePoint(value, pos);
    // Bytes that do not decode become U+FFFD, so the result is valid UTF-8 even when the cell's
    // text is not. This has to come before the value is appended, since kInvalidCodePoint is a
    // marker and not a character.
    if (cp == kInvalidCodePoint) cp = 0xFFFD;
    // Covers the control characters below 0x20, then DEL and those up to 0x9F. A line break inside
    // a cell would otherwise split the problem over two lines of the list.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) cp = ' ';
    appendCodePoint(cp, out);
  }
  return out;
}

// A cell's value as the user sees it in the spreadsheet: a date as
// DD/MM/YYYY (and its time of day, when it has one), anything else as its
// text form. Quoted.
std::string shown(const CellValue& value) {
  if (const auto* date = std::get_if<DateTime>(&value)) {
    char text[32];
    // Midnight counts as having no time of day: 16 December 2024 at 00:00:00 gives "16/12/2024",
    // at 08:30:00 it gives "16/12/2024 08:30:00". Both come from numbers alone, so they skip
    // quoted().
    if (date->hour == 0 && date->minute == 0 && date->second == 0) {
      std::snprintf(text, sizeof text, "%02d/%02d/%04d", date->day, date->month, date->year);
    } else {
      std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date->day, date->month,
                    date->year, date->hour, date->minute, date->second);
    }
    return text;
  }
  return quoted(cellText(value));
}

// What a cell holds, told with its kind: "\"16/12/2024\" als tekst", "het getal 45536".
std::string holding(const CellValue& value) {
  // Text is the one kind put in quotation marks, which tells "45536" als tekst from het getal
  // 45536. Whatever is neither text, date nor truth value falls to the number wording, so a new
  // kind of cell value needs its own branch here.
  const std::string_view pattern = std::holds_alternative<Text>(value)         ? kHoldsText
                                   : std::holds_alternative<DateTime>(value)   ? kHoldsDate
                                   : std::holds_alternative<TruthValue>(value) ? kHoldsTruthValue
                                                                               : kHoldsNumber;
  return fill(tr(pattern), {{"waarde", shown(value)}});
}

std::string refusalText(const Refusal& refusal) {
  // Hands over all the fields whatever the id is; the pattern takes the ones it names. The value
  // goes in twice, bare as {waarde} and with its kind as {inhoud}. The sheet name is quoted()
  // because it comes from the workbook and may be long or hold control characters, while the file
  // name stays whole.
  return fill(refusalPattern(refusal.id), {{"cel", refusal.cell},
                                           {"lijn", std::to_string(refusal.row)},
                                           {"naam", refusal.fileName},
                                           {"blad", quoted(refusal.sheetName)},
                                           {"aantal", std::to_string(refusal.worksheetCount)},
                                           {"inhoud", holding(refusal.value)},
                                           {"waarde", shown(refusal.value)}});
}

std::string emptyCellText(std::string_view cell) {
  return fill(tr(kEmptyCellText), {{"cel", cell}, {"label", row2Label(cell)}});
}

// The lines under a refusal that say where and what.
std::vector<std::string> refusalDetails(const Refusal& refusal) {
  std::vector<std::string> details;
  // Here a default label is right: the remaining ids say everything in their first sentence and
  // get an empty list. An id that needs more lines has to be added by hand, as the compiler will
  // not ask for it.
  switch (refusal.id) {
    case MessageId::Emptyline_deel1:
      for (const std::string& cell : refusal.emptyCells) details.push_back(emptyCellText(cell));
      break;
    case MessageId::Emptyline_deel2:
      // This refusal means that both cells are empty, so they are named outright and `emptyCells`
      // is not looked at.
      details = {emptyCellText("D2"), emptyCellText("E2")};
      break;
    case MessageId::Emptyline:
      details.push_back(fill(tr(refusal.rowStored ? kEmptyRowStoredText : kEmptyRowText),
                             {{"lijn", std::to_string(refusal.row)}}));
      break;
    default:
      break;
  }
  return details;
}

// `form`, the form for `count` of a text with its {aantal} ("{aantal}
// fouten"), with the count in place: "2 fouten".
std::string counted(std::string_view form, std::size_t count) {
  // `form` must have been chosen by trn() for this same `count`. The number is put in here and not
  // by trn(), so two different counts would give a mismatch such as "1 fouten".
  return fill(form, {{"aantal", std::to_string(count)}});
}

}  // namespace

Message refusalMessage(const Refusal& refusal) {
  std::string text = refusalText(refusal);
  // The reason is appended before the details, which puts it on the second line. This id has no
  // details of its own, so the reason is also the last line.
  if (refusal.id == MessageId::GeenExcelBestand) {
    text += '\n';
    text += unreadableReason(refusal.unreadable);
  }
  for (const std::string& detail : refusalDetails(refusal)) {
    text += '\n';
    text += detail;
  }
  return {std::string(tr(kRefusalTitle)), std::move(text)};
}

Problem refusalProblem(const Refusal& refusal) {
  // The same sentence as in the box, but the parts stay apart: the reason goes in brackets to keep
  // `text` on one line, and the details stay a separate list for the caller to lay out.
  std::string text = refusalText(refusal);
  if (refusal.id == MessageId::GeenExcelBestand) {
    text += " (";
    text += unreadableReason(refusal.unreadable);
    text += ')';
  }
  return {Problem::Kind::kFout, std::move(text), refusalDetails(refusal)};
}

Problem warningProblem(const Warning& warning) {
  // Both flags look at the id first, because `row`, `lastRow` and `emptyRows` matter to other
  // warnings in other ways. They ask for different ids, so at most one of them replaces the
  // pattern. With `row` 12 and `lastRow` 12 the single-person text is used; with `lastRow` 15 the
  // sentence says lijn 12 tot 15.
  const bool oneRowBelow =
      warning.id == WarningId::PersonenNaLegeRijen && warning.row == warning.lastRow;
  const bool noPersonAbove = warning.id == WarningId::GeenPersonen && warning.emptyRows[0] != 0;
  std::string_view pattern = warningPattern(warning.id);
  if (oneRowBelow) pattern = tr(kPersonBelowText);
  if (noPersonAbove) pattern = tr(kNoPersonAboveText);
  std::string text = fill(pattern, {{"cel", warning.cell},
                                    {"lijn", std::to_string(warning.row)},
                                    {"eerste", std::to_string(warning.firstRow)},
                                    {"laatste", std::to_string(warning.lastRow)},
                                    {"lege1", std::to_string(warning.emptyRows[0])},
                                    {"lege2", std::to_string(warning.emptyRows[1])},
                                    {"waarde", quoted(warning.value)},
                                    {"wordt", quoted(warning.becomes)},
                                    {"bestand", warning.file}});
  return {Problem::Kind::kWaarschuwing, std::move(text)};
}

std::string_view problemPrefix(Problem::Kind kind) {
  return tr(kind == Problem::Kind::kFout ? kFoutPrefix : kWaarschuwingPrefix);
}

std::string problemCountText(std::size_t fouten, std::size_t waarschuwingen) {
  // Filled in two steps: counted() first makes "2 fouten" and "1 waarschuwing", each with its own
  // plural, and the outer pattern then joins them. One pattern could not do this, as the two
  // counts need their plural forms separately.
  return fill(
      tr(kCountText),
      {{"fouten", counted(trn("{aantal} fout", "{aantal} fouten", fouten), fouten)},
       {"waarschuwingen",
        counted(trn("{aantal} waarschuwing", "{aantal} waarschuwingen", waarschuwingen),
                waarschuwingen)}});
}

WriteFailure writeFailureOf(const std::error_code& code) {
  // Comparing with std::errc goes through the code's category, so a system's own error number
  // matches when its category maps it to that condition. Comparing raw values would tie this to
  // one platform. Codes that match none of the conditions end as kOther, and the user then sees
  // the system's words.
  if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) {
    return WriteFailure::kNoPermission;
  }
  if (code == std::errc::no_space_on_device) return WriteFailure::kDiskFull;
  if (code == std::errc::read_only_file_system) return WriteFailure::kReadOnly;
  if (code == std::errc::is_a_directory) return WriteFailure::kFolderInTheWay;
  return WriteFailure::kOther;
}

Message writeFailureMessage(std::string_view fileName, WriteFailure why,
                            std::string_view systemReason) {
  const std::string_view reason = writeFailureReason(why);
  // An empty reason, which is what kOther gives, decides both the pattern here and the ending
  // below; the two choices must stay in step. For a full disk the text ends in "aangemaakt worden:
  // de schijf is vol", and `systemReason` is left out.
  std::string text =
      fill(tr(reason.empty() ? kWriteFailureOtherText : kWriteFailureText), {{"naam", fileName}});
  // The two branches meet as a std::string_view, so in the first one it looks into the temporary
  // string from technicalDetail(). That string lives until the end of this statement, and += has
  // copied it by then; keeping the view in a variable would leave it dangling.
  text += reason.empty() ? technicalDetail(systemReason) : reason;
  return {std::string(tr(kWriteFailureTitle)), std::move(text)};
}

std::string technicalDetail(std::string_view detail) {
  std::string text(tr(kTechnicalDetail));
  text += detail;
  return text;
}

Message batchFilesCreatedMessage(std::string_view dataFileName, std::string_view goFileName) {
  // The data file comes before the go file, on lines of their own after a blank line. Both
  // arguments have the same type, so a call that swaps them still compiles.
  std::string text(tr(kCreatedText));
  text += "\n\n";
  text += dataFileName;
  text += '\n';
  text += goFileName;
  return {std::string(tr(kCreatedTitle)), std::move(text)};
}

std::string personCountText(std::size_t personen, std::size_t arbeiders) {
  assert(arbeiders <= personen);
  // The subtraction is unsigned: with more workers than persons it would wrap round to a huge
  // number of employees, which is why the assert stands before it. Persons not counted as workers
  // are all told as employees.
  const std::size_t bedienden = personen - arbeiders;
  return fill(
      tr(kPersonCountText),
      {{"personen", counted(trn("{aantal} persoon", "{aantal} personen", personen), personen)},
       {"arbeiders", counted(trn("{aantal} arbeider", "{aantal} arbeiders", arbeiders), arbeiders)},
       {"bedienden",
        counted(trn("{aantal} bediende", "{aantal} bedienden", bedienden), bedienden)}});
}

std::string unreadFileText(std::string_view fileName, Error::Kind why) {
  return fill(tr(kUnreadFileText), {{"bestand", fileName}, {"reden", unreadFileReason(why)}});
}

std::string unreadFolderText() { return std::string(tr(kUnreadFolderText)); }

std::string sequenceMovedText(std::string_view used, std::string_view firstTaken,
                              std::string_view lastTaken) {
  // The passed-over numbers are compared as texts, so both must be written with the same padding.
  // Equal ends mean one number: 00001 and 00001 take the singular sentence, 00001 and 00003 the
  // one with "tot en met".
  return fill(tr(firstTaken == lastTaken ? kSequenceMovedOne : kSequenceMovedMore),
              {{"gebruikt", used}, {"eerste", firstTaken}, {"laatste", lastTaken}});
}

}  // namespace tv
