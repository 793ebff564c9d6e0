#include "conversion/messages.h"

#include <array>
#include <string>
#include <utility>

namespace tv {
namespace {

constexpr std::string_view kRefusalTitle = "Fout in Excel bestand ";

// {cel}, {lijn} and {naam} stand for the refusal's cell, row and file name.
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

}  // namespace

Message refusalMessage(const Refusal& refusal) {
  std::string text(textOf(kRefusalTexts, refusal.id));
  replace(text, "{cel}", refusal.cell);
  replace(text, "{lijn}", std::to_string(refusal.row));
  replace(text, "{naam}", refusal.fileName);
  if (refusal.id == MessageId::GeenExcelBestand) {
    text += '\n';
    text += textOf(kUnreadableReasons, refusal.unreadable);
  }
  return {std::string(kRefusalTitle), std::move(text)};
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
