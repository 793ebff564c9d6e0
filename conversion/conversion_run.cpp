#include "conversion/conversion_run.h"

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

#include "conversion/batch_file_names.h"
#include "conversion/batch_files.h"
#include "conversion/cells_read.h"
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
  return outcome;
}

// The reader could not read the workbook.
RunOutcome unreadable(const Error& error) {
  return refused(Refusal::withDetail(MessageId::GeenExcelBestand, error.describe()));
}

RunOutcome writeFailed(std::string_view fileName, std::string_view reason) {
  RunOutcome outcome;
  outcome.kind = RunOutcome::Kind::kWriteFailed;
  outcome.message = writeFailureMessage(fileName, reason);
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

  auto sheet = openWorkbook(workbook, runReaderOptions());
  if (!sheet.ok()) return unreadable(sheet.error());
  RowSourceOf<Worksheet> source(*sheet);
  SheetRows rows(source);

  auto header = readHeader(rows);
  if (!header.ok()) return unreadable(header.error());
  if (const auto* refusal = std::get_if<Refusal>(&*header)) return refused(*refusal);
  const HeaderFields& fields = std::get<HeaderFields>(*header);

  if (options.dryRun) {
    DiscardSink discard;
    auto walk = declarePersons(rows, discard, stamp, fields);
    if (!walk.ok()) return unreadable(walk.error());
    if (*walk) return refused(**walk);
    return fromNames(chooseBatchFileNames(folder, fields, stamp));
  }

  // Until the pair has its names, failures name the data file as F2 gives it.
  const std::string firstName =
      batchFileNames(fields, stamp, startingSequence(fields.filenr)).Bestandsnaam1;

  auto data = TemporaryFile::create(folder);
  if (!data.ok()) return writeFailed(firstName, data.error().message);
  TemporaryFile& file = **data;

  auto walk = declarePersons(rows, file, stamp, fields);
  if (!walk.ok()) return unreadable(walk.error());
  if (*walk) return refused(**walk);
  if (Status finished = file.finish(); !finished.ok()) {
    return writeFailed(firstName, finished.error().message);
  }

  auto written = writeBatchFiles(folder, fields, stamp, file);
  if (!written.ok()) return writeFailed(written.error().where, written.error().message);
  return fromNames(std::move(*written));
}

Message successMessage(const RunOutcome& outcome) {
  assert(outcome.kind == RunOutcome::Kind::kSuccess);
  return batchFilesCreatedMessage(outcome.dataFileName, outcome.goFileName);
}

}  // namespace tv
