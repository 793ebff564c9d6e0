// Folder entries on Windows, by extended-length paths.

#include <windows.h>

#include "conversion/platform/directory_entry.h"
#include "conversion/xlsx/platform/windows_files.h"

namespace tv {

EntryKind entryKind(const std::filesystem::path& path) {
  // Opened without asking for any access, so never refused for sharing; a
  // link is followed, and a folder opens for its attributes alone.
  const HANDLE entry = CreateFileW(extendedLengthPath(path).c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (entry == INVALID_HANDLE_VALUE) return EntryKind::kNothing;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(entry, &information) != 0;
  const DWORD type = GetFileType(entry);
  CloseHandle(entry);
  if (!known) return type == FILE_TYPE_DISK ? EntryKind::kNothing : EntryKind::kOther;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  return type == FILE_TYPE_DISK ? EntryKind::kFile : EntryKind::kOther;
}

void removeFile(const std::filesystem::path& path) {
  DeleteFileW(extendedLengthPath(path).c_str());
}

}  // namespace tv
