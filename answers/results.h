#pragma once

// A notification's results, one row per declaration in the notification's
// order, then one row per person of its data files that it does not
// mention. Each row keeps the values as received; what is odd about them is
// flagged beside them as a remark, never dropped. Pure: the data files and
// the workbook are read by the caller.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "answers/answer_file.h"
#include "answers/data_file.h"
#include "answers/workbook_persons.h"

namespace tv {

// What became of one declaration.
enum class Verdict {
  kAanvaard,                 // ResultCode 1, without anomalies
  kAanvaardMetWaarschuwing,  // ResultCode 1, with anomalies
  kGeweigerd,                // ResultCode 0
  kTeValideren,              // ResultCode 2
  kVoorlopigAntwoord,        // ResultCode 3
  kTimeOut,                  // ResultCode 4
  kGeenAntwoord,             // declared in the data file, not in the notification
  kOnbekend,                 // no ResultCode, or one outside the glossary's domain
};
inline constexpr std::size_t kVerdicts = 8;

// What is odd about a row's values. `value` is the value as received;
// `other` what it is told apart from.
enum class RemarkId {
  GeenResultaatcode,        // the Form holds no ResultCode
  OnbekendeResultaatcode,   // ResultCode `value`, outside 0 to 4
  DimonaNummerOngeldig,     // DimonaPeriodId `value`, not 12 digits
  OnbekendeErnst,           // AnomalyClass `value`, outside B, P, NP, D, W, I
  GeenRijksregisternummer,  // the Form holds no INSS
  NietInGegevensbestand,    // the data file `other` declares no one with this INSS
  AndereWerkgever,          // the answer is for employer `value`; the data file's is `other`
  AndereAfzender,           // the answer's name is for sender `value`; the data file's `other`
};

struct Remark {
  RemarkId id;
  std::string value;
  std::string other;

  friend bool operator==(const Remark&, const Remark&) = default;
};

struct ResultRow {
  std::string inss;        // as received; for kGeenAntwoord as the data file holds it
  Verdict verdict = Verdict::kOnbekend;
  std::string resultCode;  // as received
  std::string periodId;    // as received; empty when there is none
  std::vector<Anomaly> anomalies;
  std::string bestand;                  // the data file answered
  std::vector<WorkbookPerson> persons;  // with a workbook: the rows of this INSS
  std::vector<Remark> remarks;
};

struct NotificationResults {
  std::vector<ResultRow> rows;
  std::array<std::size_t, kVerdicts> counts = {};  // by Verdict
  bool withWorkbook = false;

  std::size_t count(Verdict verdict) const { return counts[static_cast<std::size_t>(verdict)]; }
};

// What lies around a notification.
struct AnswerSurroundings {
  // The notification's bare file name ("FO.NOTI.…"), for its sender.
  std::string answerName;
  // The persons of the data file of bare name `fileName`, when it was found
  // and read; else nullptr.
  std::function<const std::vector<DeclaredPerson>*(const std::string& fileName)> dataFile;
  // The workbook's persons, when a workbook was given; else nullptr.
  const WorkbookPersons* workbook = nullptr;
};

NotificationResults notificationResults(const Notification& notification,
                                        const AnswerSurroundings& around);

// The sender part of a batch file's name: "000123" of "FI.DIMN.000123.…" or
// "FO.NOTI.000123.…"; empty for a name of another form.
std::string senderOf(std::string_view fileName);

}  // namespace tv
