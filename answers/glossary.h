#pragma once

// What the channel's official Dutch glossary (version 2023/3) says of the
// answers' values: the anomalies by their code (ErrorID), the severities
// (AnomalyClass, zone 00497), the result codes (ResultCode, zone 00107) and
// the form of a Dimona period number (DimonaPeriodId, zone 00913). The
// anomalies' table is generated from the glossary by make-glossary-table.

#include <optional>
#include <string_view>

namespace tv {

inline constexpr std::string_view kGlossaryVersion = "2023/3";

// AnomalyClass: B blocking, P percentage, NP non-percentage, D a reduction's
// right, W warning, I investigation.
enum class Severity { kB, kP, kNP, kD, kW, kI };

struct GlossaryAnomaly {
  std::string_view code;  // "00024-003"
  Severity severity;
  std::string_view title;  // Dutch, UTF-8
};

// The glossary's anomaly `code`, or nullptr when it lists none.
const GlossaryAnomaly* findAnomaly(std::string_view code);

// The severity an AnomalyClass stands for, or std::nullopt outside the domain.
std::optional<Severity> severityOf(std::string_view anomalyClass);

// ResultCode, zone 00107.
enum class ResultCode {
  kNok = 0,         // refused
  kOk = 1,          // accepted
  kToValidate = 2,  // a proposal to validate
  kProvisional = 3, // a provisional answer
  kTimeOut = 4,
};

// The result code `text` stands for, or std::nullopt outside the domain.
std::optional<ResultCode> resultCodeOf(std::string_view text);

// Whether `text` has the form of a Dimona period number: 12 digits. (The
// glossary calls the last two a check, without saying how it is computed, so
// they are not checked.)
bool isPeriodId(std::string_view text);

}  // namespace tv
