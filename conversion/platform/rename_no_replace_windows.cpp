// Rename without replace on Windows: MoveFileExW without
// MOVEFILE_REPLACE_EXISTING refuses a name that is taken.

#include <windows.h>

#include "conversion/platform/rename_no_replace.h"
#include "conversion/platform/windows_error.h"
#include "base/platform/windows_files.h"

namespace tv {
namespace {

bool nameTaken(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

}  // namespace

Result<bool> renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(extendedLengthPath(from).c_str(), extendedLengthPath(to).c_str(),
                  MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD error = GetLastError();
  if (nameTaken(error)) return false;
  return windowsError(error, to);
}

Result<bool> renameByLink(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::wstring fromPath = extendedLengthPath(from);
  const std::wstring toPath = extendedLengthPath(to);
  if (!CreateHardLinkW(toPath.c_str(), fromPath.c_str(), nullptr)) {
    const DWORD error = GetLastError();
    if (nameTaken(error)) return false;
    return windowsError(error, to);
  }
  if (!DeleteFileW(fromPath.c_str())) {
    // Both names now lead to the file; take the new one back, so nothing changed.
    const DWORD error = GetLastError();
    DeleteFileW(toPath.c_str());
    return windowsError(error, from);
  }
  return true;
}

}  // namespace tv
