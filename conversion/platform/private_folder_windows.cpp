// Private folders on Windows: a new folder, by its extended-length path. It
// takes the rights of the folder it is made in, as every file written there.

#include <windows.h>

#include "conversion/platform/private_folder.h"
#include "conversion/platform/windows_error.h"
#include "base/platform/windows_files.h"

namespace tv {

Result<bool> createPrivateFolder(const std::filesystem::path& path) {
  if (CreateDirectoryW(extendedLengthPath(path).c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  return windowsError(error, path);
}

void removeFolder(const std::filesystem::path& path) {
  RemoveDirectoryW(extendedLengthPath(path).c_str());
}

}  // namespace tv
