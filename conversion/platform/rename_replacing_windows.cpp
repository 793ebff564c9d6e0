// Rename with replace on Windows: MoveFileExW with MOVEFILE_REPLACE_EXISTING
// replaces the name's entry, a reparse point itself rather than its target.

#include <windows.h>

#include "conversion/platform/rename_replacing.h"
#include "conversion/platform/windows_error.h"

namespace tv {

Status renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return windowsError(GetLastError(), to);
}

}  // namespace tv
