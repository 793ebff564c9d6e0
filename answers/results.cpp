#include "answers/results.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "answers/glossary.h"

namespace tv {
namespace {

Verdict verdictOf(const Declaration& form) {
  const std::optional<ResultCode> code = resultCodeOf(form.resultCode);
  if (!code) return Verdict::kOnbekend;
  switch (*code) {
    case ResultCode::kNok:
      return Verdict::kGeweigerd;
    case ResultCode::kOk:
      return form.anomalies.empty() ? Verdict::kAanvaard : Verdict::kAanvaardMetWaarschuwing;
    case ResultCode::kToValidate:
      return Verdict::kTeValideren;
    case ResultCode::kProvisional:
      return Verdict::kVoorlopigAntwoord;
    case ResultCode::kTimeOut:
      return Verdict::kTimeOut;
  }
  return Verdict::kOnbekend;  // not reached: -Werror=switch holds every value to a case above
}

// An employer's number without the zeros in front, as the schemas' integers
// compare ("0" stays "0").
std::string_view withoutLeadingZeros(std::string_view number) {
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  return number;
}

// What the notification's rows are held against in one data file.
struct DataFileFacts {
  const std::vector<DeclaredPerson>* persons = nullptr;  // nullptr: not found or not read
  std::unordered_set<std::string> inss;                  // every INSS it declares
  std::string employer;                                  // the first employer it names
};

DataFileFacts factsOf(const std::vector<DeclaredPerson>* persons) {
  DataFileFacts facts;
  facts.persons = persons;
  if (persons == nullptr) return facts;
  for (const DeclaredPerson& person : *persons) {
    facts.inss.insert(person.inss);
    if (facts.employer.empty()) facts.employer = person.employer;
  }
  return facts;
}

// The remarks on the values of one Form.
std::vector<Remark> valueRemarks(const Declaration& form) {
  std::vector<Remark> remarks;
  if (form.resultCode.empty()) {
    remarks.push_back({RemarkId::GeenResultaatcode, {}, {}});
  } else if (!resultCodeOf(form.resultCode)) {
    remarks.push_back({RemarkId::OnbekendeResultaatcode, form.resultCode, {}});
  }
  if (!form.periodId.empty() && !isPeriodId(form.periodId)) {
    remarks.push_back({RemarkId::DimonaNummerOngeldig, form.periodId, {}});
  }
  std::set<std::string> oddClasses;
  for (const Anomaly& anomaly : form.anomalies) {
    if (!anomaly.anomalyClass.empty() && !severityOf(anomaly.anomalyClass) &&
        oddClasses.insert(anomaly.anomalyClass).second) {
      remarks.push_back({RemarkId::OnbekendeErnst, anomaly.anomalyClass, {}});
    }
  }
  if (form.inss.empty()) remarks.push_back({RemarkId::GeenRijksregisternummer, {}, {}});
  return remarks;
}

}  // namespace

std::string senderOf(std::string_view fileName) {
  // Two letters, a kind, the sender: "FI.DIMN.000123.…".
  const std::size_t first = fileName.find('.');
  if (first != 2) return {};
  const std::size_t second = fileName.find('.', first + 1);
  if (second == std::string_view::npos) return {};
  const std::size_t third = fileName.find('.', second + 1);
  if (third == std::string_view::npos || third == second + 1) return {};
  return std::string(fileName.substr(second + 1, third - second - 1));
}

NotificationResults notificationResults(const Notification& notification,
                                        const AnswerSurroundings& around) {
  NotificationResults results;
  results.withWorkbook = around.workbook != nullptr;
  const std::string answerSender = senderOf(around.answerName);

  // The data files in the order the notification first names them, with
  // how often each INSS of theirs was answered.
  std::vector<std::string> files;
  std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> answered;
  std::unordered_map<std::string, DataFileFacts> facts;

  for (const Declaration& form : notification.declarations) {
    ResultRow row;
    row.inss = form.inss;
    row.verdict = verdictOf(form);
    row.resultCode = form.resultCode;
    row.periodId = form.periodId;
    row.anomalies = form.anomalies;
    row.bestand = form.fileName;
    row.remarks = valueRemarks(form);

    const std::string fileSender = senderOf(form.fileName);
    if (!answerSender.empty() && !fileSender.empty() && answerSender != fileSender) {
      row.remarks.push_back({RemarkId::AndereAfzender, answerSender, fileSender});
    }
    if (!answered.contains(form.fileName)) {
      files.push_back(form.fileName);
      facts.emplace(form.fileName,
                    factsOf(around.dataFile ? around.dataFile(form.fileName) : nullptr));
    }
    ++answered[form.fileName][form.inss];
    if (const DataFileFacts& file = facts[form.fileName]; file.persons != nullptr) {
      if (!form.inss.empty() && !file.inss.contains(form.inss)) {
        row.remarks.push_back({RemarkId::NietInGegevensbestand, form.inss, form.fileName});
      }
      if (!form.employer.empty() && !file.employer.empty() &&
          withoutLeadingZeros(form.employer) != withoutLeadingZeros(file.employer)) {
        row.remarks.push_back({RemarkId::AndereWerkgever, form.employer, file.employer});
      }
    }
    results.rows.push_back(std::move(row));
  }

  // Who the data files declared and the notification does not mention: each
  // Form of the notification stands for one Form of its data file.
  for (const std::string& file : files) {
    const auto* persons = facts[file].persons;
    if (persons == nullptr) continue;
    auto& left = answered[file];
    for (const DeclaredPerson& person : *persons) {
      auto found = left.find(person.inss);
      if (found != left.end() && found->second > 0) {
        --found->second;
        continue;
      }
      ResultRow row;
      row.inss = person.inss;
      row.verdict = Verdict::kGeenAntwoord;
      row.bestand = file;
      results.rows.push_back(std::move(row));
    }
  }

  for (ResultRow& row : results.rows) {
    if (around.workbook != nullptr) row.persons = around.workbook->find(row.inss);
    ++results.counts[static_cast<std::size_t>(row.verdict)];
  }
  return results;
}

}  // namespace tv
