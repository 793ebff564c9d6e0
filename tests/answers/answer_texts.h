#pragma once

// Answers of the channel made in the test, shaped to its published schemas
// (NOTIFICATION_20223.xsd, ACRF_20231.xsd), and the data files they answer,
// shaped as the conversion writes them: each case is a few lines.

#include <filesystem>
#include <string>
#include <vector>

namespace tv::testing {

// The data file the answers answer by default, its sender and employer.
inline constexpr const char* kDataName = "FI.DIMN.000123.20240903.00007.R.1.1";
inline constexpr const char* kNotificationName = "FO.NOTI.000123.20240903.00001.R.1.1";
inline constexpr const char* kAcknowledgementName = "FO.ACRF.000123.20240903.00001.R.1.1";
inline constexpr const char* kEmployer = "175110801";

// Valid national numbers (their check digits fit).
inline constexpr const char* kPeeters = "85073003328";
inline constexpr const char* kJanssens = "01020312345";
inline constexpr const char* kMaes = "90122445820";
inline constexpr const char* kClaes = "78031521227";

struct AnomalyText {
  std::string errorId;
  std::string anomalyClass;  // none when empty
  std::string label;         // none when empty
};

// One Form of a notification.
struct NotiForm {
  std::string inss;          // none when empty
  std::string resultCode;    // none when empty
  std::string periodId = {};  // no ImpactReport when empty
  std::vector<AnomalyText> anomalies = {};
  std::string fileName = kDataName;
  std::string employer = kEmployer;
};

// One Form of an acknowledgement.
struct AcrfForm {
  std::string fileName = kDataName;
  std::string resultCode = "1";
  std::vector<std::string> errorIds = {};
};

// A notification holding `forms`, in the schema's order of elements.
std::string notificationXml(const std::vector<NotiForm>& forms);

// An acknowledgement holding `forms`.
std::string acknowledgementXml(const std::vector<AcrfForm>& forms);

// A data file declaring `inss` in order, for `employer`, as the conversion
// lays it out.
std::string dataFileXml(const std::vector<std::string>& inss, const std::string& employer = kEmployer);

// The published schemas, beside the project's clone.
std::filesystem::path notificationSchema();
std::filesystem::path acknowledgementSchema();

// Whether xmllint runs here.
bool haveXmllint();

// xmllint's verdict on `file` against `schema`: empty when it validates, else
// what xmllint said. "no xmllint" where it cannot run.
std::string schemaComplaints(const std::filesystem::path& schema, const std::filesystem::path& file);

}  // namespace tv::testing
