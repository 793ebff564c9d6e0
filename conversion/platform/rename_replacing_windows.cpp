// Rename with replace on Windows: MoveFileExW with MOVEFILE_REPLACE_EXISTING
// replaces the name's entry, a reparse point itself rather than its target.
// A folder under the name is never replaced.

#include <windows.h>

#include "conversion/platform/directory_entry.h"
#include "conversion/platform/rename_replacing.h"
#include "conversion/platform/windows_error.h"
#include "base/platform/windows_files.h"

namespace tv {

Status renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(extendedLengthPath(from).c_str(), extendedLengthPath(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  DWORD error = GetLastError();
  // Windows refuses a folder under the name as it refuses a file it may not
  // touch; told apart, as POSIX systems tell it.
  if (error == ERROR_ACCESS_DENIED && entryKind(to) == EntryKind::kFolder) {
    error = kErrorDirectoryNotSupported;
  }
  return windowsError(error, to);
}

}  // namespace tv
