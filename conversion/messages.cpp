#include "conversion/messages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "conversion/xlsx/utf8.h"

namespace tv {
namespace {

constexpr std::string_view kRefusalTitle = "Fout in Excel bestand ";

// {cel}, {lijn}, {naam}, {blad}, {aantal} and {waarde} stand for the
// problem's cell, row, file name, sheet name, count and quoted value;
// {inhoud} for what the cell holds, told with its kind.
constexpr std::array<std::pair<MessageId, std::string_view>, 13> kRefusalTexts = {{
    {MessageId::Emptyline_deel1,
     "Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te "
     "verbeteren."},
    {MessageId::Emptyline_deel2,
     "Op lijn 2 van het Excel-bestand mogen Instellingsnummer en Referentie niet beiden "
     "tegelijkertijd leeg zijn, gelieve te verbeteren."},
    {MessageId::Emptyline, "Er is een lege rij in de excel file, programma stopt."},
    {MessageId::GeenExcelBestand,
     "Het gekozen bestand is geen geldig Excel-bestand (.xlsx), programma stopt."},
    {MessageId::GeenDatum, "Cel {cel} bevat {inhoud} en geen datum."},
    {MessageId::DatumInPlaatsVanRszNummer,
     "Cel A2 bevat de datum {waarde} in plaats van het RSZ-nummer, gelieve te verbeteren."},
    {MessageId::DatumInPlaatsVanVolgnummer,
     "Cel F2 bevat de datum {waarde} in plaats van het volgnummer, gelieve te verbeteren."},
    {MessageId::RijksregisternummerOntbreekt,
     "Op lijn {lijn} van het Excel-bestand ontbreekt het rijksregisternummer in kolom A, "
     "gelieve te verbeteren."},
    {MessageId::FormuleZonderWaarde,
     "Cel {cel} bevat een formule zonder berekende waarde; open het bestand in Excel, bewaar "
     "het en probeer opnieuw."},
    {MessageId::TekensInBestandsnaam,
     "Cel {cel} bevat \"{waarde}\", met een teken dat niet in een bestandsnaam mag (/ \\ : * ? "
     "\" < > | of een onzichtbaar teken), gelieve te verbeteren."},
    {MessageId::TekensInXml,
     "Cel {cel} bevat \"{waarde}\", met een teken dat niet in een XML-bestand mag (een "
     "onzichtbaar stuurteken of een ongeldig teken), gelieve te verbeteren."},
    {MessageId::GeenVolgnummer,
     "Cel F2 bevat \"{waarde}\" en geen volgnummer, en het bestand {naam} bestaat al, gelieve "
     "te verbeteren."},
    {MessageId::WerkbladLeeg,
     "Het eerste werkblad, \"{blad}\", is het enige dat gelezen wordt, en het is leeg (niets op "
     "lijn 2, geen personen); de werkmap heeft {aantal} werkbladen, dus zet het ingevulde "
     "werkblad vooraan."},
}};

// The details under a refusal. The labels of row 2's cells are the
// template's headings in row 1.
constexpr std::string_view kEmptyCellText = "Cel {cel} ({label}) is leeg.";
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kRow2Labels = {{
    {"A2", "RSZ-nummer werkgever"},
    {"B2", "Begindatum"},
    {"C2", "Einddatum"},
    {"D2", "Instellingsnummer"},
    {"E2", "Referentie"},
    {"F2", "Volgnummer"},
    {"G2", "Bestandstype"},
    {"H2", "Afzender"},
}};
constexpr std::string_view kEmptyRowStoredText =
    "Lijn {lijn} is leeg, maar het werkblad bewaart er nog opgemaakte cellen, zoals een "
    "rekenblad onder de gegevens achterlaat; verwijder die rij (rechtsklik op rijnummer {lijn}, "
    "Verwijderen).";
constexpr std::string_view kEmptyRowText =
    "Lijn {lijn} is leeg; verwijder die rij (rechtsklik op rijnummer {lijn}, Verwijderen) of "
    "vul ze in.";

// What a cell holds, by its kind, for {inhoud}.
constexpr std::string_view kHoldsText = "\"{waarde}\" als tekst";
constexpr std::string_view kHoldsNumber = "het getal {waarde}";
constexpr std::string_view kHoldsTruthValue = "de waarheidswaarde {waarde}";
constexpr std::string_view kHoldsDate = "de datum {waarde}";

// The second line of GeenExcelBestand.
constexpr std::array<std::pair<Unreadable, std::string_view>, 5> kUnreadableReasons = {{
    {Unreadable::kCannotOpen, "het bestand bestaat niet of kan niet geopend worden"},
    {Unreadable::kNotAWorkbook, "het bestand is geen Excel-werkmap"},
    {Unreadable::kDamaged, "het bestand is beschadigd"},
    {Unreadable::kTooLarge, "het bestand is te groot om te lezen"},
    {Unreadable::kProtectedOrOldXls,
     "het bestand is met een wachtwoord beveiligd of is een oud .xls-bestand; bewaar het in "
     "Excel als .xlsx zonder wachtwoord"},
}};

// Besides those above: {wordt} for what the value becomes in the files;
// {eerste}, {laatste}, {lege1} and {lege2} for rows.
constexpr std::array<std::pair<WarningId, std::string_view>, 19> kWarningTexts = {{
    {WarningId::RszNummerOngeldig,
     "Cel A2 bevat \"{waarde}\" en dat is geen RSZ-nummer dat Dimona aanvaardt (een getal van "
     "ten hoogste 9 cijfers, van 100006 tot 199999934)."},
    {WarningId::RszNummerControlegetal,
     "Cel A2 bevat het RSZ-nummer {waarde}, maar het controlegetal (de laatste 2 cijfers) klopt "
     "niet; Dimona zal de aangiften weigeren."},
    {WarningId::RszNummerVoorlopig,
     "Cel A2 bevat het voorlopige nummer {waarde}; een voorlopig nummer hoort elders in de "
     "aangifte en niet als RSZ-nummer, dus Dimona zal de aangiften weigeren."},
    {WarningId::DatumTeVroeg,
     "Cel {cel} bevat de datum {waarde}, van voor 1920; kijk de datum na."},
    {WarningId::DatumTeVer,
     "Cel {cel} bevat de datum {waarde}, meer dan tien jaar in de toekomst; kijk de datum na."},
    {WarningId::EindeVoorBegin,
     "Cel C2 bevat de einddatum {waarde}, die voor de begindatum in cel B2 ligt; kijk de "
     "periode na."},
    {WarningId::ReferentieLeeg,
     "Op lijn 2 geven Instellingsnummer en Referentie (D2 en E2) samen een lege referentie; "
     "Dimona vraagt 1 tot 20 tekens."},
    {WarningId::ReferentieTeLang,
     "Op lijn 2 geven Instellingsnummer en Referentie (D2 en E2) samen de referentie "
     "\"{waarde}\", langer dan 20 tekens; Dimona aanvaardt er ten hoogste 20."},
    {WarningId::BestandstypeOnbekend,
     "Cel G2 bevat \"{waarde}\" als bestandstype; dat moet T (test) of R (echt) zijn."},
    {WarningId::AfzenderGeenZesCijfers,
     "Cel H2 bevat \"{waarde}\" als afzender in de bestandsnamen; Dimona verwacht 6 cijfers, "
     "zoals 000123 (vul het in als tekst)."},
    {WarningId::RijksregisternummerGeenElfCijfers,
     "Cel {cel} bevat \"{waarde}\" en dat is geen rijksregisternummer van 11 cijfers; Dimona "
     "zal deze aangifte weigeren."},
    {WarningId::RijksregisternummerControlegetal,
     "Cel {cel} bevat het rijksregisternummer {waarde}, maar het controlegetal (de laatste 2 "
     "cijfers) klopt niet; Dimona zal deze aangifte weigeren."},
    {WarningId::RijksregisternummerAangevuld,
     "Cel {cel} bevat het rijksregisternummer {waarde} als getal, zonder de 0 vooraan; het wordt "
     "aangegeven als {wordt}."},
    {WarningId::RijksregisternummerDubbel,
     "Op lijn {lijn} staat hetzelfde rijksregisternummer {waarde} als op lijn {eerste}; Dimona "
     "zal de tweede aangifte weigeren."},
    {WarningId::AardVanTewerkstelling,
     "Cel {cel} bevat \"{waarde}\" en niet precies \"Arbeider\" of \"Bediende\"; de persoon is "
     "aangegeven als bediende (EMPLOYEE)."},
    {WarningId::AardVanTewerkstellingLeeg,
     "Cel {cel} is leeg; de persoon is aangegeven als bediende (EMPLOYEE)."},
    {WarningId::VolgnummerGeenGeheelGetal,
     "Cel F2 bevat \"{waarde}\" en dat is geen geheel getal van minstens 1; de bestandsnamen "
     "krijgen volgnummer {wordt}."},
    {WarningId::PersonenNaLegeRijen,
     "Onder de lege rijen {lege1} en {lege2} staan nog personen (lijn {lijn} tot {laatste}); zij "
     "zijn niet aangegeven."},
    {WarningId::GeenPersonen,
     "Vanaf lijn 6 staat geen enkele persoon in het Excel-bestand; Dimona weigert een bestand "
     "zonder aangiften."},
}};

// GeenPersonen when persons stand below the empty rows that ended the walk.
constexpr std::string_view kNoPersonAboveText =
    "Boven de lege rijen {lege1} en {lege2} staat geen enkele persoon; Dimona weigert een "
    "bestand zonder aangiften.";

// PersonenNaLegeRijen for a single row below.
constexpr std::string_view kPersonBelowText =
    "Onder de lege rijen {lege1} en {lege2} staat nog een persoon (lijn {lijn}); die is niet "
    "aangegeven.";

constexpr std::string_view kFout = "fout";
constexpr std::string_view kWaarschuwing = "waarschuwing";
constexpr std::string_view kCountText = "{fouten} en {waarschuwingen} gevonden.";
constexpr std::string_view kFouten = "fouten";
constexpr std::string_view kWaarschuwingen = "waarschuwingen";

constexpr std::string_view kWriteFailureTitle = "Fout bij aanmaken bestanden";
constexpr std::string_view kWriteFailureText = "Het bestand {naam} kon niet aangemaakt worden: ";
constexpr std::string_view kWriteFailureOtherText =
    "Het bestand {naam} kon niet aangemaakt worden; ";
constexpr std::string_view kTechnicalDetail = "technische details: ";

constexpr std::array<std::pair<WriteFailure, std::string_view>, 4> kWriteFailureReasons = {{
    {WriteFailure::kNoPermission, "geen toestemming om het bestand in deze map te schrijven"},
    {WriteFailure::kDiskFull, "de schijf is vol"},
    {WriteFailure::kReadOnly, "de schijf is alleen-lezen"},
    {WriteFailure::kFolderInTheWay, "er bestaat al een map met die naam"},
}};

constexpr std::string_view kCreatedTitle = "Dimona bestanden aangemaakt";
constexpr std::string_view kCreatedText = "Volgende bestanden aangemaakt: ";
constexpr std::string_view kSequenceMovedOne =
    "Volgnummer {gebruikt} gebruikt: een bestand met volgnummer {eerste} bestond al.";
constexpr std::string_view kSequenceMovedMore =
    "Volgnummer {gebruikt} gebruikt: bestanden met volgnummer {eerste} tot en met {laatste} "
    "bestonden al.";

// The text of `key` in `table`; empty when it has none.
template <class Key, std::size_t N>
std::string_view textOf(const std::array<std::pair<Key, std::string_view>, N>& table, Key key) {
  for (const auto& [entry, text] : table) {
    if (entry == key) return text;
  }
  return {};
}

using Fields = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// `pattern` with each "{name}" of `fields` replaced by its value, in one
// pass: a value (a user's text among them) is never read as a pattern.
std::string fill(std::string_view pattern, Fields fields) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t pos = 0; pos < pattern.size();) {
    const std::size_t open = pattern.find('{', pos);
    const std::size_t close = pattern.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
      out += pattern.substr(pos);
      break;
    }
    out += pattern.substr(pos, open - pos);
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
    out += field != fields.end() ? field->second : pattern.substr(open, close + 1 - open);
    pos = close + 1;
  }
  return out;
}

// A value as a problem's line quotes it: on one line (control characters
// shown as blanks) and at most kMostQuotedCharacters long ("…" marks a cut).
constexpr std::size_t kMostQuotedCharacters = 40;

std::string quoted(std::string_view value) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < value.size(); ++characters) {
    if (characters == kMostQuotedCharacters) {
      out += "\u2026";
      break;
    }
    char32_t cp = nextCodePoint(value, pos);
    if (cp == kInvalidCodePoint) cp = 0xFFFD;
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
  const std::string_view pattern = std::holds_alternative<Text>(value)         ? kHoldsText
                                   : std::holds_alternative<DateTime>(value)   ? kHoldsDate
                                   : std::holds_alternative<TruthValue>(value) ? kHoldsTruthValue
                                                                               : kHoldsNumber;
  return fill(pattern, {{"waarde", shown(value)}});
}

std::string refusalText(const Refusal& refusal) {
  return fill(textOf(kRefusalTexts, refusal.id),
              {{"cel", refusal.cell},
               {"lijn", std::to_string(refusal.row)},
               {"naam", refusal.fileName},
               {"blad", quoted(refusal.sheetName)},
               {"aantal", std::to_string(refusal.worksheetCount)},
               {"inhoud", holding(refusal.value)},
               {"waarde", shown(refusal.value)}});
}

std::string emptyCellText(std::string_view cell) {
  return fill(kEmptyCellText, {{"cel", cell}, {"label", textOf(kRow2Labels, cell)}});
}

// The lines under a refusal that say where and what.
std::vector<std::string> refusalDetails(const Refusal& refusal) {
  std::vector<std::string> details;
  switch (refusal.id) {
    case MessageId::Emptyline_deel1:
      for (const std::string& cell : refusal.emptyCells) details.push_back(emptyCellText(cell));
      break;
    case MessageId::Emptyline_deel2:
      details = {emptyCellText("D2"), emptyCellText("E2")};
      break;
    case MessageId::Emptyline:
      details.push_back(fill(refusal.rowStored ? kEmptyRowStoredText : kEmptyRowText,
                             {{"lijn", std::to_string(refusal.row)}}));
      break;
    default:
      break;
  }
  return details;
}

// "1 fout", "2 fouten".
std::string counted(std::size_t count, std::string_view one, std::string_view more) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? one : more);
}

}  // namespace

Message refusalMessage(const Refusal& refusal) {
  std::string text = refusalText(refusal);
  if (refusal.id == MessageId::GeenExcelBestand) {
    text += '\n';
    text += textOf(kUnreadableReasons, refusal.unreadable);
  }
  for (const std::string& detail : refusalDetails(refusal)) {
    text += '\n';
    text += detail;
  }
  return {std::string(kRefusalTitle), std::move(text)};
}

Problem refusalProblem(const Refusal& refusal) {
  std::string text = refusalText(refusal);
  if (refusal.id == MessageId::GeenExcelBestand) {
    text += " (";
    text += textOf(kUnreadableReasons, refusal.unreadable);
    text += ')';
  }
  return {Problem::Kind::kFout, std::move(text), refusalDetails(refusal)};
}

Problem warningProblem(const Warning& warning) {
  const bool oneRowBelow =
      warning.id == WarningId::PersonenNaLegeRijen && warning.row == warning.lastRow;
  const bool noPersonAbove = warning.id == WarningId::GeenPersonen && warning.emptyRows[0] != 0;
  std::string_view pattern = textOf(kWarningTexts, warning.id);
  if (oneRowBelow) pattern = kPersonBelowText;
  if (noPersonAbove) pattern = kNoPersonAboveText;
  std::string text = fill(pattern, {{"cel", warning.cell},
                                    {"lijn", std::to_string(warning.row)},
                                    {"eerste", std::to_string(warning.firstRow)},
                                    {"laatste", std::to_string(warning.lastRow)},
                                    {"lege1", std::to_string(warning.emptyRows[0])},
                                    {"lege2", std::to_string(warning.emptyRows[1])},
                                    {"waarde", quoted(warning.value)},
                                    {"wordt", quoted(warning.becomes)}});
  return {Problem::Kind::kWaarschuwing, std::move(text)};
}

std::string_view problemKindText(Problem::Kind kind) {
  return kind == Problem::Kind::kFout ? kFout : kWaarschuwing;
}

std::string problemCountText(std::size_t fouten, std::size_t waarschuwingen) {
  return fill(kCountText,
              {{"fouten", counted(fouten, kFout, kFouten)},
               {"waarschuwingen", counted(waarschuwingen, kWaarschuwing, kWaarschuwingen)}});
}

WriteFailure writeFailureOf(const std::error_code& code) {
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
  const std::string_view reason = textOf(kWriteFailureReasons, why);
  std::string text =
      fill(reason.empty() ? kWriteFailureOtherText : kWriteFailureText, {{"naam", fileName}});
  text += reason.empty() ? technicalDetail(systemReason) : reason;
  return {std::string(kWriteFailureTitle), std::move(text)};
}

std::string technicalDetail(std::string_view detail) {
  std::string text(kTechnicalDetail);
  text += detail;
  return text;
}

Message batchFilesCreatedMessage(std::string_view dataFileName, std::string_view goFileName) {
  std::string text(kCreatedText);
  text += "\n\n";
  text += dataFileName;
  text += '\n';
  text += goFileName;
  return {std::string(kCreatedTitle), std::move(text)};
}

std::string sequenceMovedText(std::string_view used, std::string_view firstTaken,
                              std::string_view lastTaken) {
  return fill(firstTaken == lastTaken ? kSequenceMovedOne : kSequenceMovedMore,
              {{"gebruikt", used}, {"eerste", firstTaken}, {"laatste", lastTaken}});
}

}  // namespace tv
