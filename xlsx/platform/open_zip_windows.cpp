// On Windows the workbook is opened by the conversion itself and handed to
// libzip as a handle: libzip's own opening by name would not share the file
// for deletion, nor take a path longer than 260 characters everywhere.

#include <cerrno>

#include "xlsx/platform/open_zip.h"
#include "base/platform/windows_files.h"

namespace tv {
namespace {

// Tells in `*error` why the system refused to open `path` with `code`, as
// libzip tells it on POSIX systems.
void setOpenError(zip_error_t* error, DWORD code, const std::filesystem::path& path) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      zip_error_set(error, ZIP_ER_NOENT, 0);
      return;
    case ERROR_ACCESS_DENIED: {
      const DWORD attributes = GetFileAttributesW(extendedLengthPath(path).c_str());
      const bool folder =
          attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      zip_error_set(error, folder ? ZIP_ER_OPNOTSUPP : ZIP_ER_OPEN, folder ? 0 : EACCES);
      return;
    }
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      zip_error_set(error, ZIP_ER_OPEN, EACCES);
      return;
    case ERROR_TOO_MANY_OPEN_FILES:
      zip_error_set(error, ZIP_ER_OPEN, EMFILE);
      return;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      zip_error_set(error, ZIP_ER_OPEN, ENOMEM);
      return;
    default:
      zip_error_set(error, ZIP_ER_OPEN, EIO);
      return;
  }
}

}  // namespace

zip_t* openZipFile(const std::filesystem::path& path, zip_error_t* error) {
  const HANDLE file = openForReading(path);
  if (file == INVALID_HANDLE_VALUE) {
    setOpenError(error, GetLastError(), path);
    return nullptr;
  }
  // Length -1: the whole file. Once made, the source owns the handle.
  zip_source_t* source = zip_source_win32handle_create(file, 0, -1, error);
  if (source == nullptr) {
    CloseHandle(file);
    return nullptr;
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, error);
  if (zip == nullptr) zip_source_free(source);  // still ours when the open failed
  return zip;
}

}  // namespace tv
