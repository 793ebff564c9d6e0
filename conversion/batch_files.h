#pragma once

// Naming and writing the file pair in the workbook's folder. Only the data
// file's name is tested: a go file left over does not move the number, nor
// does a folder with the data file's name (the writing then fails).

#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "base/result.h"
#include "conversion/batch_file_names.h"
#include "conversion/header_fields.h"
#include "conversion/platform/folder_flush.h"
#include "conversion/refusal.h"
#include "conversion/run_stamp.h"
#include "conversion/temporary_file.h"

namespace tv {

using NamesOutcome = std::variant<BatchFileNames, Refusal>;

// How the sequence number moved on past data files that existed: the
// sequence texts of the first and the last passed over, and of the one
// taken. All empty when F2's number was free.
struct SequenceMove {
  std::string firstTaken;
  std::string lastTaken;
  std::string used;

  friend bool operator==(const SequenceMove&, const SequenceMove&) = default;
};

// The first names, counting on from F2, whose data file name no regular
// file in `folder` has. Refusal GeenVolgnummer when the name is taken and
// the number cannot be counted on. When `moved` is given, it tells how the
// number moved on.
NamesOutcome chooseBatchFileNames(const std::filesystem::path& folder, const HeaderFields& header,
                                  const RunStamp& stamp, SequenceMove* moved = nullptr);

// Puts the entries of a folder on the disk: flushFolder, or a stand-in in tests.
using FolderFlush = std::function<Status(const std::filesystem::path& folder)>;

// Gives `data` the data file's name, counting on from F2 while a regular
// file has that name (also one that appears meanwhile: two runs at once never
// share a number), then gives a new, empty go file its name, replacing what
// had that name: a go file left over, or a link (never what it leads to).
// After each of the two names, `flush` puts the folder on the disk: the go
// file never announces a data file whose name a power cut could still lose.
// Returns the names, or GeenVolgnummer as chooseBatchFileNames; nothing is
// then renamed. An Error names in `where` the bare name of the file that
// could not be created or flushed, with the system's reason as `message`;
// neither file of the pair is then left. When `moved` is given, it tells how
// the number moved on.
// REQUIRES: data.finish() has succeeded; `data` lies in `folder`.
Result<NamesOutcome> writeBatchFiles(const std::filesystem::path& folder,
                                     const HeaderFields& header, const RunStamp& stamp,
                                     TemporaryFile& data, SequenceMove* moved = nullptr,
                                     const FolderFlush& flush = flushFolder);

}  // namespace tv
