#include "conversion/messages.h"

#include <array>
#include <string>
#include <utility>

#include "conversion/xlsx/utf8.h"

namespace tv {
namespace {

constexpr std::string_view kRefusalTitle = "Fout in Excel bestand ";

// {cel}, {lijn}, {eerste}, {naam} and {waarde} stand for the problem's cell,
// row, first row, file name and quoted value.
constexpr std::array<std::pair<MessageId, std::string_view>, 11> kRefusalTexts = {{
    {MessageId::Emptyline_deel1,
     "Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te "
     "verbeteren."},
    {MessageId::Emptyline_deel2,
     "Op lijn 2 van het Excel-bestand mogen Instellingsnummer en Referentie niet beiden "
     "tegelijkertijd leeg zijn, gelieve te verbeteren."},
    {MessageId::Emptyline, "Er is een lege rij in de excel file, programma stopt."},
    {MessageId::GeenExcelBestand,
     "Het gekozen bestand is geen geldig Excel-bestand (.xlsx), programma stopt."},
    {MessageId::GeenDatum, "Cel {cel} bevat geen datum, gelieve te verbeteren."},
    {MessageId::DatumInPlaatsVanRszNummer,
     "Cel A2 bevat een datum in plaats van het RSZ-nummer, gelieve te verbeteren."},
    {MessageId::RijksregisternummerOntbreekt,
     "Op lijn {lijn} van het Excel-bestand ontbreekt het rijksregisternummer in kolom A, "
     "gelieve te verbeteren."},
    {MessageId::FormuleZonderWaarde,
     "Cel {cel} bevat een formule zonder berekende waarde; open het bestand in Excel, bewaar "
     "het en probeer opnieuw."},
    {MessageId::TekensInBestandsnaam,
     "Cel {cel} bevat tekens die niet in een bestandsnaam mogen, gelieve te verbeteren."},
    {MessageId::TekensInXml,
     "Cel {cel} bevat tekens die niet in een XML-bestand mogen, gelieve te verbeteren."},
    {MessageId::GeenVolgnummer,
     "Cel F2 bevat geen volgnummer en het bestand {naam} bestaat al, gelieve te verbeteren."},
}};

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

constexpr std::array<std::pair<WarningId, std::string_view>, 16> kWarningTexts = {{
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
     "Cel {cel} bevat het rijksregisternummer als getal, zonder de 0 vooraan; {waarde} is "
     "aangegeven."},
    {WarningId::RijksregisternummerDubbel,
     "Op lijn {lijn} staat hetzelfde rijksregisternummer {waarde} als op lijn {eerste}; Dimona "
     "zal de tweede aangifte weigeren."},
    {WarningId::AardVanTewerkstelling,
     "Cel {cel} bevat \"{waarde}\" en niet precies \"Arbeider\" of \"Bediende\"; de persoon is "
     "aangegeven als bediende (EMPLOYEE)."},
    {WarningId::GeenPersonen,
     "Vanaf lijn 6 staat geen enkele persoon in het Excel-bestand; Dimona weigert een bestand "
     "zonder aangiften."},
}};

constexpr std::string_view kFout = "fout";
constexpr std::string_view kWaarschuwing = "waarschuwing";
constexpr std::string_view kCountText = "{fouten} en {waarschuwingen} gevonden.";
constexpr std::string_view kFouten = "fouten";
constexpr std::string_view kWaarschuwingen = "waarschuwingen";

constexpr std::string_view kWriteFailureTitle = "Fout bij aanmaken bestanden";
constexpr std::string_view kWriteFailureText = "Het bestand {naam} kon niet aangemaakt worden: ";

constexpr std::array<std::pair<WriteFailure, std::string_view>, 4> kWriteFailureReasons = {{
    {WriteFailure::kNoPermission, "geen toestemming om het bestand in deze map te schrijven"},
    {WriteFailure::kDiskFull, "de schijf is vol"},
    {WriteFailure::kReadOnly, "de schijf is alleen-lezen"},
    {WriteFailure::kFolderInTheWay, "er bestaat al een map met die naam"},
}};

constexpr std::string_view kCreatedTitle = "Dimona bestanden aangemaakt";
constexpr std::string_view kCreatedText = "Volgende bestanden aangemaakt: ";

// The text of `key` in `table`; empty when it has none.
template <class Key, std::size_t N>
std::string_view textOf(const std::array<std::pair<Key, std::string_view>, N>& table, Key key) {
  for (const auto& [entry, text] : table) {
    if (entry == key) return text;
  }
  return {};
}

void replace(std::string& text, std::string_view placeholder, std::string_view value) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

std::string refusalText(const Refusal& refusal) {
  std::string text(textOf(kRefusalTexts, refusal.id));
  replace(text, "{cel}", refusal.cell);
  replace(text, "{lijn}", std::to_string(refusal.row));
  replace(text, "{naam}", refusal.fileName);
  return text;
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
  return {std::string(kRefusalTitle), std::move(text)};
}

Problem refusalProblem(const Refusal& refusal) {
  std::string text = refusalText(refusal);
  if (refusal.id == MessageId::GeenExcelBestand) {
    text += " (";
    text += textOf(kUnreadableReasons, refusal.unreadable);
    text += ')';
  }
  return {Problem::Kind::kFout, std::move(text)};
}

Problem warningProblem(const Warning& warning) {
  std::string text(textOf(kWarningTexts, warning.id));
  replace(text, "{cel}", warning.cell);
  replace(text, "{lijn}", std::to_string(warning.row));
  replace(text, "{eerste}", std::to_string(warning.firstRow));
  replace(text, "{waarde}", quoted(warning.value));
  return {Problem::Kind::kWaarschuwing, std::move(text)};
}

std::string_view problemKindText(Problem::Kind kind) {
  return kind == Problem::Kind::kFout ? kFout : kWaarschuwing;
}

std::string problemCountText(std::size_t fouten, std::size_t waarschuwingen) {
  std::string text(kCountText);
  replace(text, "{fouten}", counted(fouten, kFout, kFouten));
  replace(text, "{waarschuwingen}", counted(waarschuwingen, kWaarschuwing, kWaarschuwingen));
  return text;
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
  std::string text(kWriteFailureText);
  replace(text, "{naam}", fileName);
  const std::string_view reason = textOf(kWriteFailureReasons, why);
  text += reason.empty() ? systemReason : reason;
  return {std::string(kWriteFailureTitle), std::move(text)};
}

Message batchFilesCreatedMessage(std::string_view dataFileName, std::string_view goFileName) {
  std::string text(kCreatedText);
  text += "\n\n";
  text += dataFileName;
  text += '\n';
  text += goFileName;
  return {std::string(kCreatedTitle), std::move(text)};
}

}  // namespace tv
