// Folder entries on Windows, by extended-length paths.

#include <windows.h>

#include "base/wide_text.h"
#include "conversion/platform/directory_entry.h"
#include "conversion/platform/windows_error.h"
#include "base/platform/windows_files.h"

namespace tv {

// Tells what a name leads to, lists a folder and deletes a file, each by Win32 calls on the
// extended-length path. No state is kept between calls, and the handles opened here are closed
// before their function returns. Only the listing reports a failure: the other two turn it into
// kNothing or ignore it.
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
  // Some devices open but give no file information, so the handle's type separates them from a
  // disk entry whose query failed.
  if (!known) return type == FILE_TYPE_DISK ? EntryKind::kNothing : EntryKind::kOther;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  return type == FILE_TYPE_DISK ? EntryKind::kFile : EntryKind::kOther;
}

Result<std::vector<std::string>> namesInFolder(const std::filesystem::path& folder) {
  std::wstring pattern = extendedLengthPath(folder);
  // C:\data gives a pattern ending in \data\*, while a root already ending in a backslash gets no
  // second one.
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return windowsError(GetLastError(), folder);
  std::vector<std::string> names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    names.push_back(utf8FromWide(name));
  } while (FindNextFileW(search, &found));
  // Read before FindClose, which may overwrite the last error.
  const DWORD ended = GetLastError();
  FindClose(search);
  // FindNextFileW also returns zero on a failure; names gathered until then are dropped rather
  // than passed off as the whole folder.
  if (ended != ERROR_NO_MORE_FILES) return windowsError(ended, folder);
  return names;
}

void removeFile(const std::filesystem::path& path) {
  DeleteFileW(extendedLengthPath(path).c_str());
}

}  // namespace tv
