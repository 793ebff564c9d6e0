/*
 * Builds the XML text of notifications, acknowledgements and data files by joining strings, and
 * has xmllint judge a file against a schema. The two answer builders start each Form through
 * formStart, so both carry the same fixed date, time and status, while dataFileXml spells out its
 * own layout. The schema functions only put paths together and touch no disk. schemaComplaints
 * takes such a path and a file that is already written, and returns text for the caller to judge.
 */
#include "tests/answers/answer_texts.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv::testing {
namespace {

// The text goes in unescaped, so a value holding & or < would make the XML malformed.
std::string element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">";
}

// The elements every Form of both answers starts with.
std::string formStart(const std::string& identification, const std::string& typeForm) {
  return element("Identification", identification) +
         element("FormCreationDate", "2024-09-03") +
         element("FormCreationHour", "10:15:00.000") + element("AttestationStatus", "0") +
         element("TypeForm", typeForm);
}

}  // namespace

std::string notificationXml(const std::vector<NotiForm>& forms) {
  // An empty list still gives a well-formed document: the root element with no Form in it.
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NOTIFICATION>\n";
  for (const NotiForm& form : forms) {
    xml += "  <Form>" + formStart("DIMONA", "SU");
    xml += "<FileReference>" + element("FileName", form.fileName) +
           element("ReferenceOrigin", "1") + element("ReferenceNbr", "T000123") +
           "</FileReference>";
    xml += "<EmployerId>" + element("NOSSRegistrationNbr", form.employer) +
           element("CompanyID", "0") + "</EmployerId>";
    // The whole NaturalPerson goes when there is no number, rather than staying behind with an
    // empty INSS.
    if (!form.inss.empty()) xml += "<NaturalPerson>" + element("INSS", form.inss) + "</NaturalPerson>";
    xml += "<HandledReference>" + element("ReferenceType", "1") + element("ReferenceOrigin", "1") +
           element("ReferenceNbr", "12345SEPT24") + "</HandledReference>";
    xml += "<HandlingResult>";
    // An empty code leaves the element out, which is a different input from an empty ResultCode.
    if (!form.resultCode.empty()) xml += element("ResultCode", form.resultCode);
    for (const AnomalyText& anomaly : form.anomalies) {
      xml += "<AnomalyReport>" + element("ErrorID", anomaly.errorId);
      if (!anomaly.anomalyClass.empty()) xml += element("AnomalyClass", anomaly.anomalyClass);
      if (!anomaly.label.empty()) xml += element("AnomalyLabel", anomaly.label);
      xml += "</AnomalyReport>";
    }
    // A refused declaration is made by passing an empty period, which drops both report wrappers
    // along with the number.
    if (!form.periodId.empty()) {
      xml += "<ImpactReport><DimonaImpactReport>" + element("DimonaPeriodId", form.periodId) +
             element("IsLocked", "0") + "</DimonaImpactReport></ImpactReport>";
    }
    xml += "</HandlingResult></Form>\n";
  }
  return xml + "</NOTIFICATION>\n";
}

std::string acknowledgementXml(const std::vector<AcrfForm>& forms) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ACRF>\n";
  for (const AcrfForm& form : forms) {
    xml += "  <Form>" + formStart("ACRF001", "FA");
    xml += "<FileReference>" + element("FileName", form.fileName) +
           element("ReferenceOrigin", "1") + element("ReferenceNbr", "T000123") +
           "</FileReference>";
    xml += "<ReceptionResult>" + element("ResultCode", form.resultCode);
    // The codes stand directly beside ResultCode here, without the AnomalyReport wrapper a
    // notification puts around each.
    for (const std::string& id : form.errorIds) xml += element("ErrorID", id);
    xml += "</ReceptionResult></Form>\n";
  }
  return xml + "</ACRF>\n";
}

std::string dataFileXml(const std::vector<std::string>& inss, const std::string& employer) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Dimona "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:noNamespaceSchemaLocation=\"Dimona_20241.xsd\">";
  // Unlike the answers, this text uses CRLF line ends and indents every level, and nothing follows
  // the closing root tag.
  for (const std::string& number : inss) {
    xml += "\r\n  <Form>\r\n    <Identification>DIMONA</Identification>\r\n"
           "    <DimonaIn>\r\n      <StartingDate>2024-09-01</StartingDate>\r\n"
           "      <EmployerId>\r\n        <NOSSRegistrationNbr>" +
           employer +
           "</NOSSRegistrationNbr>\r\n      </EmployerId>\r\n      <NaturalPerson>\r\n"
           "        <INSS>" +
           number + "</INSS>\r\n      </NaturalPerson>\r\n    </DimonaIn>\r\n  </Form>";
  }
  return xml + "\r\n</Dimona>";
}

// TESSAVIR_SOURCE_DIR has to be a string literal defined by the build. The path may lead nowhere,
// so callers test for existence first.
std::filesystem::path notificationSchema() {
  return std::filesystem::path(TESSAVIR_SOURCE_DIR) / ".." / "shared" / "peer" / "answers" /
         "NOTIFICATION_20223.xsd";
}

std::filesystem::path acknowledgementSchema() {
  return std::filesystem::path(TESSAVIR_SOURCE_DIR) / ".." / "shared" / "peer" / "answers" /
         "ACRF_20231.xsd";
}

bool haveXmllint() { return std::system("xmllint --version > /dev/null 2>&1") == 0; }

std::string schemaComplaints(const std::filesystem::path& schema, const std::filesystem::path& file) {
  // Asked first, because otherwise the shell's own error about an unknown command would come back
  // as if it were a complaint about the file.
  if (!haveXmllint()) return "no xmllint";
  TempDir scratch;
  const std::filesystem::path said = scratch / "xmllint.txt";
  // The single quotes keep a path with spaces in one piece, so no path may hold a single quote
  // itself. Standard error is joined to the output because xmllint reports there.
  const std::string command = "xmllint --noout --schema '" + schema.string() + "' '" +
                              file.string() + "' > '" + said.string() + "' 2>&1";
  // The exit status decides, not the output: xmllint also prints a line when a file validates, so
  // its text is read only after a failure.
  if (std::system(command.c_str()) == 0) return {};
  return readBytes(said);
}

}  // namespace tv::testing
