#include "conversion/batch_files.h"

#include <system_error>
#include <utility>

#include "base/utf8_path.h"
#include "conversion/platform/directory_entry.h"
#include "conversion/platform/rename_no_replace.h"
#include "conversion/platform/rename_replacing.h"

namespace tv {
namespace {

// The system's failure `error`, told of the bare file name `name`.
Error failureOn(const std::string& name, Error error) {
  return Error{Error::Kind::kIo, std::move(error.message), name, error.code};
}

// Something other than a regular file has the name `path`.
Error inTheWay(const std::string& name, const std::filesystem::path& path) {
  const std::error_code code = std::make_error_code(
      entryKind(path) == EntryKind::kFolder ? std::errc::is_a_directory : std::errc::file_exists);
  return Error{Error::Kind::kIo, code.message(), name, code};
}

// What became of a pair of names that countOn offered.
enum class Claim {
  kClaimed,  // they are this run's: counting stops
  kTaken,    // another data file has them already: counting goes on
};

// Counts on from F2 until `claim` takes a pair of names, which it tells
// with a Claim. `moved`, when given, learns the numbers passed over.
template <class TryClaim>
Result<NamesOutcome> countOn(const HeaderFields& header, const RunStamp& stamp, TryClaim claim,
                             SequenceMove* moved) {
  CellValue sequence = startingSequence(header.filenr);
  SequenceMove move;
  for (;;) {
    BatchFileNames names = batchFileNames(header, stamp, sequence);
    Result<Claim> claimed = claim(names);
    if (!claimed.ok()) return std::move(claimed).error();
    if (*claimed == Claim::kClaimed) {
      if (moved != nullptr && !move.firstTaken.empty()) {
        move.used = sequenceText(sequence);
        *moved = std::move(move);
      }
      return NamesOutcome(std::move(names));
    }
    move.lastTaken = sequenceText(sequence);
    if (move.firstTaken.empty()) move.firstTaken = move.lastTaken;
    std::optional<CellValue> next = nextSequence(sequence);
    if (!next) {
      return NamesOutcome(
          Refusal::forFile(MessageId::GeenVolgnummer, names.Bestandsnaam1, header.filenr));
    }
    sequence = std::move(*next);
  }
}

// Gives a new, empty file in `folder` the name `target`, replacing what had
// that name. Made under a name of its own first, the file is never opened
// under `target`: a link there is replaced, never written through.
Status createEmptyFile(const std::filesystem::path& folder, const std::filesystem::path& target) {
  auto file = TemporaryFile::create(folder);
  if (!file.ok()) return std::move(file).error();
  if (Status finished = (*file)->finish(); !finished.ok()) return finished;
  if (Status renamed = renameReplacing((*file)->path(), target); !renamed.ok()) return renamed;
  (*file)->keep();
  return {};
}

}  // namespace

NamesOutcome chooseBatchFileNames(const std::filesystem::path& folder, const HeaderFields& header,
                                  const RunStamp& stamp, SequenceMove* moved) {
  auto chosen = countOn(
      header, stamp,
      [&](const BatchFileNames& names) -> Result<Claim> {
        const bool taken =
            entryKind(folder / pathFromUtf8(names.Bestandsnaam1)) == EntryKind::kFile;
        return taken ? Claim::kTaken : Claim::kClaimed;
      },
      moved);
  return std::move(chosen).value();  // the test alone never fails
}

Result<NamesOutcome> writeBatchFiles(const std::filesystem::path& folder,
                                     const HeaderFields& header, const RunStamp& stamp,
                                     TemporaryFile& data, SequenceMove* moved,
                                     const FolderFlush& flush) {
  auto written = countOn(
      header, stamp,
      [&](const BatchFileNames& names) -> Result<Claim> {
        const std::filesystem::path target = folder / pathFromUtf8(names.Bestandsnaam1);
        Result<bool> renamed = renameNoReplace(data.path(), target);
        if (!renamed.ok()) return failureOn(names.Bestandsnaam1, std::move(renamed).error());
        if (*renamed) {
          data.keep();
          return Claim::kClaimed;
        }
        if (entryKind(target) == EntryKind::kFile) return Claim::kTaken;
        // A folder or anything else but a regular file in the way: it does not move the number.
        return inTheWay(names.Bestandsnaam1, target);
      },
      moved);
  if (!written.ok()) return written;
  const auto* names = std::get_if<BatchFileNames>(&*written);
  if (names == nullptr) return written;

  // A data file without its go file would be taken for a batch: on any
  // failure from here on, neither stays.
  const std::filesystem::path dataPath = folder / pathFromUtf8(names->Bestandsnaam1);
  if (Status flushed = flush(folder); !flushed.ok()) {
    removeFile(dataPath);
    return failureOn(names->Bestandsnaam1, std::move(flushed).error());
  }
  const std::filesystem::path goPath = folder / pathFromUtf8(names->Bestandsnaam2);
  Status go = createEmptyFile(folder, goPath);
  if (go.ok()) {
    go = flush(folder);
    if (!go.ok()) removeFile(goPath);
  }
  if (!go.ok()) {
    removeFile(dataPath);
    return failureOn(names->Bestandsnaam2, std::move(go).error());
  }
  return written;
}

}  // namespace tv
