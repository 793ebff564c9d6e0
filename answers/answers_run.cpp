/*
 * Runs a whole batch of answers: it reads the optional workbook, gathers the answer files, turns
 * them into reports and results, and writes a results workbook for each notification. Problems do
 * not break off the gathering and reading; they pile up as failures, and a single one keeps the
 * writing from starting. The workbook has to come first, since matching persons and finding data
 * files both lean on it. The outcome holds what a caller needs to show, and answersMessage turns
 * it into a title and a text.
 */
#include "answers/answers_run.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

#include "answers/answer_file.h"
#include "answers/answer_messages.h"
#include "answers/data_file.h"
#include "answers/results.h"
#include "answers/results_workbook.h"
#include "answers/workbook_persons.h"
#include "base/utf8_path.h"
#include "conversion/checks.h"
#include "conversion/platform/directory_entry.h"

namespace tv {
namespace {

// How far into a file in a folder its root must start for it to count as
// an answer: answers begin with it.
constexpr std::uint64_t kMostBytesBeforeRoot = std::uint64_t{1} << 20;

bool startsWithCaseless(std::string_view text, std::string_view prefix) {
  // The length is tested first because std::equal reads as many characters from `text` as the
  // prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // toupper is undefined for negative values other than EOF, and UTF-8 bytes above 127
           // are negative where char is signed.
           return std::toupper(static_cast<unsigned char>(a)) ==
                  std::toupper(static_cast<unsigned char>(b));
         });
}

bool endsWithCaseless(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         startsWithCaseless(text.substr(text.size() - suffix.size()), suffix);
}

// The companions of an answer: its signature and its go file.
bool isCompanion(const std::filesystem::path& path) {
  const std::string name = utf8FromPath(path.filename());
  return startsWithCaseless(name, "FS.") || startsWithCaseless(name, "GO.");
}

// The folder bare names beside `path` are resolved against.
std::filesystem::path folderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  // A bare "FO.X" has no parent path; "." gives the folder a name that can be listed and joined
  // to.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// A name an answer gives for its data file that names a file beside it and
// nothing else.
bool isBareName(const std::string& name) {
  // An empty name or "." joined to a folder would give the folder itself, and ".." the one above
  // it.
  return !name.empty() && name != "." && name != ".." && fitsInFileName(name);
}

// One notification read, on its way to its results workbook.
struct ReadNotification {
  std::filesystem::path path;
  Notification notification;
  NotificationResults results;
};

// Made for a single run: run() moves the outcome out, and the lists gathered on the way are not
// reset. The options are held by reference and must outlive it.
class Run {
 public:
  explicit Run(const AnswersOptions& options) : options_(options) {}

  AnswersOutcome run(const AnswersRequest& request) {
    readWorkbook(request.workbooks);
    for (const std::filesystem::path& given : request.files) collect(given);
    for (const std::filesystem::path& answer : answers_) read(answer);
    // Failures already explain why nothing was found, so the warning is kept for a batch without
    // them.
    if (outcome_.failures.empty() && outcome_.answersFound == 0) {
      outcome_.warnings.push_back(noAnswersText());
    }
    if (outcome_.failures.empty()) write();
    // Asked again because write() can fail too. A failed run drops its reports, which speak of
    // results workbooks as written.
    if (!outcome_.failures.empty()) {
      outcome_.kind = AnswersOutcome::Kind::kFailed;
      outcome_.reports.clear();
    } else {
      outcome_.kind = accepted_ ? AnswersOutcome::Kind::kAccepted
                                : AnswersOutcome::Kind::kNotAccepted;
    }
    return std::move(outcome_);
  }

 private:
  void fail(std::string text, std::string detail = {}) {
    outcome_.failures.push_back({std::move(text), std::move(detail)});
  }

  void readWorkbook(const std::vector<std::filesystem::path>& workbooks) {
    if (workbooks.empty()) return;
    if (workbooks.size() > 1) {
      fail(oneWorkbookText(utf8FromPath(workbooks[0]), utf8FromPath(workbooks[1])));
      return;
    }
    auto persons = readWorkbookPersons(workbooks[0]);
    if (!persons.ok()) {
      fail(workbookFaultText(utf8FromPath(workbooks[0]), persons.error()),
           persons.error().describe());
      return;
    }
    workbook_ = std::move(*persons);
    workbookFolder_ = folderOf(workbooks[0]);
  }

  // Adds the answer at `path`, unless it is added already.
  void add(const std::filesystem::path& path) {
    std::error_code error;
    // Resolves links and ".." so that an existing file given directly and again through its folder
    // is read once. The path as given goes into the list, because messages show that spelling.
    std::filesystem::path key = std::filesystem::weakly_canonical(path, error);
    if (error) key = path;
    if (seen_.insert(key).second) answers_.push_back(path);
  }

  // A file given is an answer (its reading tells); a folder holds answers.
  void collect(const std::filesystem::path& given) {
    // Also true for a path that does not exist: it is added, and its reading then reports that it
    // cannot be opened. A file given directly that is no answer becomes a failure, whereas one
    // found in a folder is passed over.
    if (entryKind(given) != EntryKind::kFolder) {
      if (!isCompanion(given)) add(given);
      return;
    }
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    // "antwoorden/." lists "antwoorden/FO.…", as "antwoorden" does.
    const std::filesystem::path folder = given.lexically_normal();
    // The error_code forms report instead of throwing; on an error the loop ends just as at the
    // last entry, and the test after it tells the two apart.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      entries.push_back(it->path());
    }
    if (error) {
      fail(answerFaultText(utf8FromPath(given), AnswerFault::kCannotOpen), error.message());
      return;
    }
    // A directory is listed in no set order; sorting keeps the order of reading and reporting
    // steady.
    std::sort(entries.begin(), entries.end());
    XmlFileLimits look = options_.limits;
    // The smaller of the two limits holds. Reaching it before the root is no kIo error, so
    // lookAtFile calls the file no answer and it is passed over without a failure.
    look.maxBytes = std::min(look.maxBytes, kMostBytesBeforeRoot);
    for (const std::filesystem::path& entry : entries) {
      // Subfolders fall out here too, so a folder is searched one level deep.
      if (isCompanion(entry) || entryKind(entry) != EntryKind::kFile) continue;
      auto seen = lookAtFile(entry, look);
      if (!seen.ok()) {
        fail(answerFaultText(utf8FromPath(entry), AnswerFault::kCannotOpen),
             seen.error().describe());
      } else if (*seen == FileLook::kAnswer) {
        add(entry);
      }
    }
  }

  void read(const std::filesystem::path& path) {
    const std::string name = utf8FromPath(path);
    auto answer = readAnswerFile(path, options_.mostRows, options_.limits);
    if (!answer.ok()) {
      const Error& error = answer.error();
      AnswerFault fault = AnswerFault::kNotXml;
      switch (error.kind) {
        case Error::Kind::kIo:
          fault = AnswerFault::kCannotOpen;
          break;
        case Error::Kind::kLimit:
          fault = AnswerFault::kTooLarge;
          break;
        case Error::Kind::kNotAWorkbook:
        case Error::Kind::kDamaged:
          // A refused document type has no kind of its own, so the message is what tells it from
          // other damage: it has to stay equal to kDocumentTypeRefused for the user to get the
          // right text.
          fault = error.message == kDocumentTypeRefused ? AnswerFault::kDocumentType
                                                        : AnswerFault::kNotXml;
          break;
      }
      fail(answerFaultText(name, fault), error.describe());
      return;
    }
    if (const auto* other = std::get_if<OtherDocument>(&*answer)) {
      fail(answerFaultText(name, AnswerFault::kOtherRoot, other->root));
      return;
    }
    ++outcome_.answersFound;
    if (auto* acknowledgement = std::get_if<Acknowledgement>(&*answer)) {
      AnswerReport report;
      report.kind = AnswerReport::Kind::kAcknowledgement;
      report.answer = name;
      for (const Reception& reception : acknowledgement->receptions) {
        report.lines.push_back(receptionText(reception));
        // A missing or unknown code also counts as not accepted: anything but exactly "1" does.
        if (reception.resultCode != "1") accepted_ = false;
      }
      outcome_.reports.push_back(std::move(report));
      return;
    }
    ReadNotification read{path, std::get<Notification>(std::move(*answer)), {}};
    notificationResults(read);
  }

  // The persons of the data file `fileName` beside the answer at `answer`,
  // else beside the workbook; nullptr when it is not there or not read.
  const std::vector<DeclaredPerson>* dataFile(const std::filesystem::path& answer,
                                              const std::string& fileName,
                                              const std::string& results) {
    if (!isBareName(fileName)) return nullptr;
    // The answer's own folder goes first, and the first folder that has the file decides, even if
    // the file there turns out unreadable.
    std::vector<std::filesystem::path> folders = {folderOf(answer)};
    if (workbook_) folders.push_back(workbookFolder_);
    for (const std::filesystem::path& folder : folders) {
      const std::filesystem::path path = folder / pathFromUtf8(fileName);
      if (entryKind(path) != EntryKind::kFile) continue;
      const std::string key = utf8FromPath(path);
      auto known = dataFiles_.find(key);
      // Data files are kept by path, unreadable ones as an empty optional. Several Forms that name
      // the same file thus read it once and give one warning.
      if (known == dataFiles_.end()) {
        auto read = readDataFile(path, options_.mostRows, options_.limits);
        std::optional<std::vector<DeclaredPerson>> persons;
        if (!read.ok()) {
          outcome_.warnings.push_back(dataFileWarningText(key, false, results));
        } else if (!*read) {
          outcome_.warnings.push_back(dataFileWarningText(key, true, results));
        } else {
          persons = std::move(**read);
        }
        known = dataFiles_.emplace(key, std::move(persons)).first;
      }
      // Pointers to the values of a std::map stay valid when entries are added later, so an
      // earlier list can still be used after another file is asked for.
      return known->second ? &*known->second : nullptr;
    }
    return nullptr;
  }

  void notificationResults(ReadNotification& read) {
    const std::string name = utf8FromPath(read.path);
    const std::string results = utf8FromPath(resultsWorkbookPath(read.path));
    AnswerSurroundings around;
    around.answerName = utf8FromPath(read.path.filename());
    // Captures `read` and `results` by reference, so the callback must not be kept beyond this
    // call.
    around.dataFile = [&](const std::string& fileName) {
      return dataFile(read.path, fileName, results);
    };
    around.workbook = workbook_ ? &*workbook_ : nullptr;
    // The tv:: is needed: within the class the plain name finds this method itself.
    read.results = tv::notificationResults(read.notification, around);
    read.notification = {};
    // Persons without an answer can add rows of their own, so the results can pass the limit
    // though the declarations did not.
    if (read.results.rows.size() > options_.mostRows) {
      fail(answerFaultText(name, AnswerFault::kTooLarge),
           "more than " + std::to_string(options_.mostRows) + " rows of results");
      return;
    }
    warnAboutRemarks(name, results, read.results);
    for (const ResultRow& row : read.results.rows) {
      // A person without an answer leaves the run accepted; a single provisional, timed-out or
      // unknown answer does not.
      switch (row.verdict) {
        case Verdict::kAanvaard:
        case Verdict::kAanvaardMetWaarschuwing:
        case Verdict::kGeenAntwoord:
          break;
        case Verdict::kGeweigerd:
        case Verdict::kTeValideren:
        case Verdict::kVoorlopigAntwoord:
        case Verdict::kTimeOut:
        case Verdict::kOnbekend:
          accepted_ = false;
          break;
      }
    }
    AnswerReport report;
    report.kind = AnswerReport::Kind::kNotification;
    report.answer = name;
    report.resultsWorkbook = results;
    report.summary = summaryText(read.results);
    outcome_.reports.push_back(std::move(report));
    notifications_.push_back(std::move(read));
  }

  // One warning for each kind of remark in a notification's results.
  void warnAboutRemarks(const std::string& name, const std::string& results,
                        const NotificationResults& read) {
    std::map<RemarkId, std::pair<std::string, std::size_t>> kinds;  // first text, rows
    for (const ResultRow& row : read.rows) {
      std::set<RemarkId> inRow;
      for (const Remark& remark : row.remarks) {
        // Counts rows and not remarks. If row 1 has the same kind of remark twice and row 2 has it
        // once, the count is 2 and the text is that of the first one in row 1.
        if (!inRow.insert(remark.id).second) continue;
        auto& kind = kinds[remark.id];
        if (kind.second++ == 0) kind.first = remarkText(remark);
      }
    }
    for (const auto& [id, kind] : kinds) {
      outcome_.warnings.push_back(remarkWarningText(name, kind.first, kind.second, results));
    }
  }

  void write() {
    // A folder under a results workbook's name is known before anything is
    // written: no results workbook then takes its name.
    for (const ReadNotification& read : notifications_) {
      const std::filesystem::path target = resultsWorkbookPath(read.path);
      if (entryKind(target) == EntryKind::kFolder) {
        const std::error_code code = std::make_error_code(std::errc::is_a_directory);
        fail(writeFaultText(utf8FromPath(target), Error{Error::Kind::kIo, code.message(),
                                                        utf8FromPath(target), code}),
             code.message());
      }
    }
    if (!outcome_.failures.empty()) return;
    // Writing and committing are two rounds, so that a failure while writing any of the workbooks
    // comes before the first commit.
    std::vector<PendingWorkbook> pending;
    for (const ReadNotification& read : notifications_) {
      const std::filesystem::path target = resultsWorkbookPath(read.path);
      auto written = PendingWorkbook::write(target, read.results);
      if (!written.ok()) {
        fail(writeFaultText(utf8FromPath(target), written.error()), written.error().describe());
        return;
      }
      pending.push_back(std::move(*written));
    }
    for (PendingWorkbook& workbook : pending) {
      if (Status committed = workbook.commit(options_.flush); !committed.ok()) {
        fail(writeFaultText(utf8FromPath(workbook.target()), committed.error()),
             committed.error().describe());
        return;
      }
    }
  }

  const AnswersOptions& options_;
  AnswersOutcome outcome_;
  std::optional<WorkbookPersons> workbook_;
  std::filesystem::path workbookFolder_;
  std::vector<std::filesystem::path> answers_;
  std::set<std::filesystem::path> seen_;
  std::map<std::string, std::optional<std::vector<DeclaredPerson>>> dataFiles_;
  std::vector<ReadNotification> notifications_;
  // Starts true and is only ever cleared: one answer that is not accepted decides for the whole
  // batch.
  bool accepted_ = true;
};

}  // namespace

bool looksLikeAnswers(const std::filesystem::path& path) {
  switch (entryKind(path)) {
    case EntryKind::kFolder:
      // A folder is taken unseen; what it holds is found out by collect() during the run.
      return true;
    case EntryKind::kFile: {
      const Result<FileLook> look = lookAtFile(path);
      return look.ok() && *look == FileLook::kAnswer;
    }
    case EntryKind::kNothing:
    case EntryKind::kOther:
      return false;
  }
  return false;  // not reached: every kind is listed
}

AnswersRequest answersRequestFrom(const std::vector<std::filesystem::path>& paths) {
  AnswersRequest request;
  for (const std::filesystem::path& path : paths) {
    const std::string name = utf8FromPath(path.filename());
    // Anything but .xlsx goes in as a possible answer, folders included. "personen.XLSX" becomes a
    // workbook; "FO.NOTI.xlsx" goes into neither list and is passed over without a message.
    if (!endsWithCaseless(name, ".xlsx")) {
      request.files.push_back(path);
    } else if (!startsWithCaseless(name, "FO.")) {
      request.workbooks.push_back(path);
    }
  }
  return request;
}

AnswersOutcome runAnswers(const AnswersRequest& request, const AnswersOptions& options) {
  return Run(options).run(request);
}

Message answersMessage(const AnswersOutcome& outcome) {
  std::string text;
  const auto paragraph = [&](const std::string& lines) {
    if (!text.empty()) text += "\n\n";
    text += lines;
  };
  // After a failure the warnings are not shown, and run() has already emptied the reports. A
  // technical detail goes on the line below its failure.
  if (outcome.kind == AnswersOutcome::Kind::kFailed) {
    for (const AnswersFailure& failure : outcome.failures) {
      paragraph(failure.detail.empty() ? failure.text
                                       : failure.text + '\n' + technicalDetail(failure.detail));
    }
    return {std::string(answersFailedTitle()), std::move(text)};
  }
  for (const AnswerReport& report : outcome.reports) {
    if (report.kind == AnswerReport::Kind::kAcknowledgement) {
      std::string lines;
      for (const std::string& line : report.lines) {
        if (!lines.empty()) lines += '\n';
        lines += line;
      }
      paragraph(lines);
    } else {
      paragraph(resultsWrittenText(report.resultsWorkbook) + '\n' + report.summary);
    }
  }
  // Warnings follow the reports, since they can refer to results workbooks named there.
  for (const std::string& warning : outcome.warnings) paragraph(warning);
  return {std::string(answersReadTitle()), std::move(text)};
}

}  // namespace tv
