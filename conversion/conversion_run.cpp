#include "conversion/conversion_run.h"

#include <array>
#include <cassert>
#include <fstream>
#include <optional>
#include <utility>
#include <variant>

#include "conversion/batch_file_names.h"
#include "conversion/batch_files.h"
#include "conversion/declaration_document.h"
#include "conversion/header_fields.h"
#include "conversion/messages.h"
#include "conversion/person_rows.h"
#include "conversion/sheet_rows.h"
#include "conversion/temporary_file.h"
#include "conversion/xlsx/workbook.h"

namespace tv {
namespace {

RunOutcome succeeded(BatchFileNames names) {
  RunOutcome outcome;
  outcome.kind = RunOutcome::Kind::kSuccess;
  outcome.dataFileName = std::move(names.Bestandsnaam1);
  outcome.goFileName = std::move(names.Bestandsnaam2);
  return outcome;
}

RunOutcome refused(const Refusal& refusal) {
  RunOutcome outcome;
  outcome.kind = RunOutcome::Kind::kRefused;
  outcome.message = refusalMessage(refusal);
  outcome.detail = refusal.detail;
  return outcome;
}

// The first bytes of a compound document: a workbook protected by a
// password, or one in the older .xls format.
constexpr std::array<char, 4> kCompoundDocument = {'\xD0', '\xCF', '\x11', '\xE0'};

bool isCompoundDocument(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::array<char, kCompoundDocument.size()> head{};
  return file.read(head.data(), head.size()) && head == kCompoundDocument;
}

// The reader could not read the workbook at `path`.
RunOutcome unreadable(const std::filesystem::path& path, const Error& error) {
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
  return refused(Refusal::unreadableWorkbook(why, error.describe()));
}

// `fileName` could not be written for `error`.
RunOutcome writeFailed(std::string_view fileName, const Error& error) {
  RunOutcome outcome;
  outcome.kind = RunOutcome::Kind::kWriteFailed;
  const WriteFailure why = writeFailureOf(error.code);
  outcome.message = writeFailureMessage(fileName, why, error.message);
  if (why != WriteFailure::kOther) outcome.detail = error.message;
  return outcome;
}

RunOutcome fromNames(NamesOutcome names) {
  if (auto* refusal = std::get_if<Refusal>(&names)) return refused(*refusal);
  return succeeded(std::get<BatchFileNames>(std::move(names)));
}

// The folder that bare names are resolved against: the workbook's own.
std::filesystem::path folderOf(const std::filesystem::path& workbook) {
  std::filesystem::path folder = workbook.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Walks the person rows into `sink` as a whole document. Returns the walk's
// refusal, if any, or the reader's Error.
Result<std::optional<Refusal>> declarePersons(SheetRows& rows, DocumentSink& sink,
                                              const RunStamp& stamp, const HeaderFields& header) {
  DeclarationDocument document(sink);
  document.start();
  auto walk = scanPersonRows(
      rows, [&](const PersonRow& person) { document.appendForm(stamp, header, person); });
  if (walk.ok() && !*walk) document.renderDocument();
  return walk;
}

}  // namespace

RunOutcome runConversion(const std::filesystem::path& workbook, const RunStamp& stamp,
                         const RunOptions& options) {
  const std::filesystem::path folder = folderOf(workbook);

  auto sheet = openWorkbook(workbook);
  if (!sheet.ok()) return unreadable(workbook, sheet.error());
  RowSourceOf<Worksheet> source(*sheet);
  SheetRows rows(source);

  auto header = readHeader(rows);
  if (!header.ok()) return unreadable(workbook, header.error());
  if (const auto* refusal = std::get_if<Refusal>(&*header)) return refused(*refusal);
  const HeaderFields& fields = std::get<HeaderFields>(*header);

  if (options.dryRun) {
    DiscardSink discard;
    auto walk = declarePersons(rows, discard, stamp, fields);
    if (!walk.ok()) return unreadable(workbook, walk.error());
    if (*walk) return refused(**walk);
    return fromNames(chooseBatchFileNames(folder, fields, stamp));
  }

  // Until the pair has its names, failures name the data file as F2 gives it.
  const std::string firstName =
      batchFileNames(fields, stamp, startingSequence(fields.filenr)).Bestandsnaam1;

  auto data = TemporaryFile::create(folder);
  if (!data.ok()) return writeFailed(firstName, data.error());
  TemporaryFile& file = **data;

  auto walk = declarePersons(rows, file, stamp, fields);
  if (!walk.ok()) return unreadable(workbook, walk.error());
  if (*walk) return refused(**walk);
  if (Status finished = file.finish(); !finished.ok()) {
    return writeFailed(firstName, finished.error());
  }

  auto written = writeBatchFiles(folder, fields, stamp, file);
  if (!written.ok()) return writeFailed(written.error().where, written.error());
  return fromNames(std::move(*written));
}

Message successMessage(const RunOutcome& outcome) {
  assert(outcome.kind == RunOutcome::Kind::kSuccess);
  return batchFilesCreatedMessage(outcome.dataFileName, outcome.goFileName);
}

}  // namespace tv
