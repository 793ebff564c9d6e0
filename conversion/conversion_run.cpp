#include "conversion/conversion_run.h"

#include <cassert>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "conversion/batch_file_names.h"
#include "conversion/batch_files.h"
#include "conversion/cells_read.h"
#include "conversion/checks.h"
#include "conversion/declaration_document.h"
#include "conversion/declared_before.h"
#include "conversion/document_writer.h"
#include "conversion/header_fields.h"
#include "conversion/person_rows.h"
#include "conversion/problem_sink.h"
#include "conversion/sheet_rows.h"
#include "conversion/temporary_file.h"
#include "xlsx/file_start.h"
#include "xlsx/workbook.h"

namespace tv {
namespace {

// The problems of one run, as the outcome reports them: each handed to the
// caller's listener as it is found, the first fout kept for the box, the
// others listed up to kProblemsListed, all of them counted.
class RunProblems final : public ProblemSink {
 public:
  explicit RunProblems(const RunOptions& options) : options_(options) {}

  void refuse(Refusal refusal) override {
    ++outcome_.fouten;
    if (outcome_.fouten == 1) {
      if (options_.onProblem) options_.onProblem(refusalProblem(refusal));
      outcome_.message = refusalMessage(refusal);
      outcome_.detail = std::move(refusal.detail);
      return;
    }
    if (unread()) return;
    Problem problem = refusalProblem(refusal);
    if (options_.onProblem) options_.onProblem(problem);
    list(std::move(problem));
  }

  void warn(Warning warning) override {
    ++outcome_.waarschuwingen;
    if (unread()) return;
    Problem problem = warningProblem(warning);
    if (options_.onProblem) options_.onProblem(problem);
    list(std::move(problem));
  }

  // True once nothing may be written.
  bool refuses() const {
    return outcome_.fouten > 0 || (options_.strict && outcome_.waarschuwingen > 0);
  }

  // Information for the user, not a problem.
  void note(std::string text) { outcome_.notes.push_back(std::move(text)); }

  // A person handed on to be declared.
  void count(const PersonRow& person) {
    ++outcome_.personen;
    if (declaresWorker(person.columnD)) ++outcome_.arbeiders;
  }

  // The outcome as it stands, before the pair is named.
  const RunOutcome& soFar() const { return outcome_; }

  RunOutcome refused() && {
    outcome_.kind = RunOutcome::Kind::kRefused;
    return std::move(outcome_);
  }

  RunOutcome declined() && {
    outcome_.kind = RunOutcome::Kind::kDeclined;
    return std::move(outcome_);
  }

  // The names chosen and how the number moved on to them, or the refusal
  // that kept them from being chosen.
  RunOutcome named(NamesOutcome names, const SequenceMove& moved) && {
    if (auto* refusal = std::get_if<Refusal>(&names)) {
      refuse(std::move(*refusal));
      return std::move(*this).refused();
    }
    auto& chosen = std::get<BatchFileNames>(names);
    outcome_.kind = RunOutcome::Kind::kSuccess;
    outcome_.dataFileName = std::move(chosen.Bestandsnaam1);
    outcome_.goFileName = std::move(chosen.Bestandsnaam2);
    if (!moved.used.empty()) {
      outcome_.sequenceMoved = sequenceMovedText(moved.used, moved.firstTaken, moved.lastTaken);
    }
    return std::move(outcome_);
  }

  // `fileName` could not be written for `error`.
  RunOutcome writeFailed(std::string_view fileName, const Error& error) && {
    outcome_.kind = RunOutcome::Kind::kWriteFailed;
    const WriteFailure why = writeFailureOf(error.code);
    outcome_.message = writeFailureMessage(fileName, why, error.message);
    if (why != WriteFailure::kOther) outcome_.detail = error.message;
    return std::move(outcome_);
  }

 private:
  // A problem that no one will read: the list is full and no listener waits.
  // It is counted, and its text never made.
  bool unread() {
    if (options_.onProblem || outcome_.problems.size() < kProblemsListed) return false;
    ++outcome_.problemsNotListed;
    return true;
  }

  void list(Problem problem) {
    if (outcome_.problems.size() < kProblemsListed) {
      outcome_.problems.push_back(std::move(problem));
    } else {
      ++outcome_.problemsNotListed;
    }
  }

  const RunOptions& options_;
  RunOutcome outcome_;
};

// The problems of the person walk, passed on to the run's: the first that
// refuses the workbook tells the writer, if any, to stop, as nothing it
// writes will be kept.
class WalkProblems final : public ProblemSink {
 public:
  // REQUIRES: `problems` and `forms` outlive this object.
  WalkProblems(RunProblems& problems, DocumentWriter<TemporaryFile>* forms)
      : problems_(problems), forms_(forms) {}

  void refuse(Refusal refusal) override {
    problems_.refuse(std::move(refusal));
    stopIfRefused();
  }

  void warn(Warning warning) override {
    problems_.warn(std::move(warning));
    stopIfRefused();
  }

 private:
  void stopIfRefused() {
    if (forms_ != nullptr && problems_.refuses()) forms_->abandon();
  }

  RunProblems& problems_;
  DocumentWriter<TemporaryFile>* forms_;
};

// The first bytes of a compound document: a workbook protected by a
// password, or one in the older .xls format.
constexpr std::string_view kCompoundDocument = "\xD0\xCF\x11\xE0";

bool isCompoundDocument(const std::filesystem::path& path) {
  return readFileStart(path, kCompoundDocument.size()) == kCompoundDocument;
}

// The reader could not read the workbook at `path`.
Refusal unreadable(const std::filesystem::path& path, const Error& error) {
  Unreadable why = Unreadable::kDamaged;
  switch (error.kind) {
    case Error::Kind::kNotAWorkbook:
      why = Unreadable::kNotAWorkbook;
      break;
    case Error::Kind::kDamaged:
      why = Unreadable::kDamaged;
      break;
    case Error::Kind::kLimit:
      why = Unreadable::kTooLarge;
      break;
    case Error::Kind::kIo:
      why = Unreadable::kCannotOpen;
      break;
  }
  if (isCompoundDocument(path)) why = Unreadable::kProtectedOrOldXls;
  return Refusal::unreadableWorkbook(why, error.describe());
}

// The folder that bare names are resolved against: the workbook's own.
std::filesystem::path folderOf(const std::filesystem::path& workbook) {
  std::filesystem::path folder = workbook.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The persons that data files in `folder` declare already for `header`'s
// employer and period; the files that could not be read are noted.
DeclaredBefore declaredBefore(const std::filesystem::path& folder, const HeaderFields& header,
                              const ReaderOptions& limits, RunProblems& problems) {
  DeclaredBefore before = findDeclaredBefore(folder, header, limits.maxPartSize);
  if (before.folderUnread()) problems.note(unreadFolderText());
  for (const UnreadFile& file : before.unread()) problems.note(unreadFileText(file.name, file.why));
  return before;
}

}  // namespace

RunOutcome runConversion(const std::filesystem::path& workbook, const RunStamp& stamp,
                         const RunOptions& options) {
  const std::filesystem::path folder = folderOf(workbook);
  RunProblems problems(options);

  const ReaderOptions readerOptions = runReaderOptions();
  auto sheet = openWorkbook(workbook, readerOptions);
  if (!sheet.ok()) {
    problems.refuse(unreadable(workbook, sheet.error()));
    return std::move(problems).refused();
  }
  RowSourceOf<Worksheet> source(*sheet);
  SheetRows rows(source);

  auto header = readHeader(rows, stamp.year, problems);
  if (!header.ok()) {
    problems.refuse(unreadable(workbook, header.error()));
    return std::move(problems).refused();
  }
  const std::optional<HeaderFields>& fields = *header;
  std::optional<DeclaredBefore> before;
  if (fields) before = declaredBefore(folder, *fields, readerOptions, problems);

  // The data file is written as the rows are walked, from the moment row 2
  // allows it. Until the pair has its names, failures name the data file as
  // F2 gives it. The whole sheet is walked even when something refuses it:
  // every problem is found at once. The document is laid out only where it
  // is written, and only while nothing refuses the workbook, on a helper
  // thread while the walk goes on.
  std::optional<DocumentWriter<TemporaryFile>> forms;
  std::string firstName;
  if (!options.dryRun && !problems.refuses()) {
    firstName = batchFileNames(*fields, stamp, startingSequence(fields->filenr)).Bestandsnaam1;
    auto data = TemporaryFile::create(folder);
    if (!data.ok()) return std::move(problems).writeFailed(firstName, data.error());
    forms.emplace(std::move(*data), stamp, *fields);
  }
  WalkProblems walkProblems(problems, forms ? &*forms : nullptr);
  const Status walk = scanPersonRows(
      rows,
      [&](PersonRow&& person) {
        problems.count(person);
        if (forms && !problems.refuses()) forms->add(std::move(person));
      },
      walkProblems, before ? &*before : nullptr);
  if (!walk.ok()) {
    problems.refuse(unreadable(workbook, walk.error()));
  } else if (!rows.heldAValue() && sheet->worksheetCount() > 1) {
    // Most likely the filled-in worksheet is not the first.
    problems.refuse(Refusal::emptySheet(sheet->name(), sheet->worksheetCount()));
  }
  if (problems.refuses()) return std::move(problems).refused();

  SequenceMove moved;
  if (options.dryRun) {
    return std::move(problems).named(chooseBatchFileNames(folder, *fields, stamp, &moved), moved);
  }
  if (options.confirmWarnings && problems.soFar().waarschuwingen > 0 &&
      !options.confirmWarnings(problems.soFar())) {
    return std::move(problems).declined();
  }
  const std::unique_ptr<TemporaryFile> file = std::move(*forms).finish();
  if (Status finished = file->finish(); !finished.ok()) {
    return std::move(problems).writeFailed(firstName, finished.error());
  }
  auto written = writeBatchFiles(folder, *fields, stamp, *file, &moved);
  if (!written.ok()) {
    return std::move(problems).writeFailed(written.error().where, written.error());
  }
  return std::move(problems).named(std::move(*written), moved);
}

Message successMessage(const RunOutcome& outcome) {
  assert(outcome.kind == RunOutcome::Kind::kSuccess);
  Message message = batchFilesCreatedMessage(outcome.dataFileName, outcome.goFileName);
  message.text += "\n\n";
  message.text += personCountText(outcome.personen, outcome.arbeiders);
  if (!outcome.sequenceMoved.empty()) {
    message.text += '\n';
    message.text += outcome.sequenceMoved;
  }
  for (const std::string& note : outcome.notes) {
    message.text += '\n';
    message.text += note;
  }
  return message;
}

}  // namespace tv
