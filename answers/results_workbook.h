#pragma once

// The results workbook of a notification ("FO.NOTI.….xlsx" beside it): a
// first sheet "Resultaat", one row per result, written by libxlsxwriter. It is
// written in a folder of the run's own inside the folder where it will lie,
// and takes its name only when every results workbook of the run is written:
// it then replaces an earlier one of that name at once, never leaving half of
// one.

#include <filesystem>
#include <memory>

#include "answers/results.h"
#include "base/result.h"
#include "conversion/batch_files.h"
#include "conversion/platform/private_folder.h"

namespace tv {

// The name of the results workbook of the answer at `answer`: beside it, its
// name with ".xlsx" added.
std::filesystem::path resultsWorkbookPath(const std::filesystem::path& answer);

// A results workbook written in full, not yet under its name. Move-only; it is
// removed again unless commit() succeeds.
class PendingWorkbook {
 public:
  // Writes `results` into a new file beside `target`. An Error (kIo, with
  // the system's or libxlsxwriter's account) when it cannot be written;
  // nothing is then left.
  static Result<PendingWorkbook> write(const std::filesystem::path& target,
                                       const NotificationResults& results);

  // Gives the file the name `target`, replacing what had it, and puts the
  // folder on the disk with `flush`. An Error (kIo) when the system refuses,
  // the earlier file then staying as it was.
  Status commit(const FolderFlush& flush);

  const std::filesystem::path& target() const { return target_; }

 private:
  PendingWorkbook(std::unique_ptr<PrivateFolder> folder, std::filesystem::path target);

  std::unique_ptr<PrivateFolder> folder_;
  std::filesystem::path target_;
};

}  // namespace tv
