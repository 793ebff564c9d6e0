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

constexpr std::string_view kWriteFailureTitle = "Fout bij aanmaken bestanden";
constexpr std::string_view kWriteFailureText = "Het bestand {naam} kon niet aangemaakt worden: ";

constexpr std::string_view kCreatedTitle = "Dimona bestanden aangemaakt";
constexpr std::string_view kCreatedText = "Volgende bestanden aangemaakt: ";

std::string_view refusalText(MessageId id) {
  for (const auto& [messageId, text] : kRefusalTexts) {
    if (messageId == id) return text;
  }
  return {};
}

void replace(std::string& text, std::string_view placeholder, std::string_view value) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

Message refusalMessage(const Refusal& refusal) {
  std::string text(refusalText(refusal.id));
  replace(text, "{cel}", refusal.cell);
  replace(text, "{lijn}", std::to_string(refusal.row));
  replace(text, "{naam}", refusal.fileName);
  if (refusal.id == MessageId::GeenExcelBestand && !refusal.detail.empty()) {
    text += '\n';
    text += refusal.detail;
  }
  return {std::string(kRefusalTitle), std::move(text)};
}

Message writeFailureMessage(std::string_view fileName, std::string_view reason) {
  std::string text(kWriteFailureText);
  replace(text, "{naam}", fileName);
  text += reason;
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
