/*
 * Looks up anomalies in a table compiled into the program and turns the answers' short codes into
 * enum values. Text outside a domain gives nullptr or std::nullopt.
 */
#include "answers/glossary.h"

#include <algorithm>
#include <iterator>

namespace tv {
namespace {

constexpr GlossaryAnomaly kAnomalies[] = {
#include "answers/glossary_table.inc"
};

// Strictly ascending, so a duplicate code fails the build as well.
constexpr bool sortedByCode() {
  for (std::size_t i = 1; i < std::size(kAnomalies); ++i) {
    if (!(kAnomalies[i - 1].code < kAnomalies[i].code)) return false;
  }
  return true;
}
static_assert(sortedByCode(), "glossary_table.inc is sorted by code, for the binary search");

}  // namespace

const GlossaryAnomaly* findAnomaly(std::string_view code) {
  const auto* found = std::lower_bound(
      std::begin(kAnomalies), std::end(kAnomalies), code,
      [](const GlossaryAnomaly& anomaly, std::string_view key) { return anomaly.code < key; });
  // lower_bound gives the first code not below the one sought, which may be a different code or
  // the end; hence both tests.
  return found != std::end(kAnomalies) && found->code == code ? found : nullptr;
}

std::optional<Severity> severityOf(std::string_view anomalyClass) {
  if (anomalyClass == "B") return Severity::kB;
  if (anomalyClass == "P") return Severity::kP;
  if (anomalyClass == "NP") return Severity::kNP;
  if (anomalyClass == "D") return Severity::kD;
  if (anomalyClass == "W") return Severity::kW;
  if (anomalyClass == "I") return Severity::kI;
  return std::nullopt;
}

std::optional<ResultCode> resultCodeOf(std::string_view text) {
  // The length is tested first, so empty text is never indexed. "2" gives kToValidate; "5" and
  // "02" give std::nullopt.
  if (text.size() != 1 || text[0] < '0' || text[0] > '4') return std::nullopt;
  return static_cast<ResultCode>(text[0] - '0');
}

bool isPeriodId(std::string_view text) {
  return text.size() == 12 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace tv
