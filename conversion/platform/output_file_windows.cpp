// Output files on Windows: extended-length wide paths, so every name the file
// system can hold works whatever the system's code page, at any length.

#include <windows.h>

#include <algorithm>
#include <utility>

#include "conversion/platform/output_file.h"
#include "conversion/platform/windows_error.h"
#include "base/platform/windows_files.h"

namespace tv {
namespace {

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
FileHandle owning(HANDLE handle) { return FileHandle(reinterpret_cast<std::intptr_t>(handle)); }

// The largest piece one WriteFile call is given.
constexpr std::size_t kMostPerWrite = std::size_t{1} << 30;

// Opens `path` for writing, shared with no one while it is written.
HANDLE openForWriting(const std::filesystem::path& path, DWORD disposition, DWORD flags) {
  return CreateFileW(extendedLengthPath(path).c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

}  // namespace

void closeFileHandle(std::intptr_t handle) { CloseHandle(asHandle(handle)); }

OutputFile::OutputFile(FileHandle handle, std::filesystem::path path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

Result<std::optional<OutputFile>> OutputFile::createNew(const std::filesystem::path& path) {
  // CREATE_NEW refuses any existing name, a reparse point included.
  const HANDLE file = openForWriting(path, CREATE_NEW, 0);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
      return std::optional<OutputFile>();
    }
    return windowsError(error, path);
  }
  return std::optional<OutputFile>(OutputFile(owning(file), path));
}

Result<OutputFile> OutputFile::createOrTruncate(const std::filesystem::path& path) {
  // Opened as it is, a reparse point is not followed; it is refused before
  // anything is emptied.
  const HANDLE file = openForWriting(path, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT);
  if (file == INVALID_HANDLE_VALUE) return windowsError(GetLastError(), path);
  OutputFile opened(owning(file), path);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information)) return windowsError(GetLastError(), path);
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return windowsError(ERROR_CANT_RESOLVE_FILENAME, path);
  }
  if (!SetEndOfFile(file)) return windowsError(GetLastError(), path);
  return opened;
}

Status OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kMostPerWrite));
    DWORD written = 0;
    if (!WriteFile(asHandle(handle_.get()), bytes.data(), piece, &written, nullptr)) {
      return windowsError(GetLastError(), path_);
    }
    if (written == 0) return windowsError(ERROR_WRITE_FAULT, path_);  // never loop for ever
    bytes.remove_prefix(written);
  }
  return {};
}

Status OutputFile::sync() {
  if (!FlushFileBuffers(asHandle(handle_.get()))) return windowsError(GetLastError(), path_);
  return {};
}

Status OutputFile::close() {
  const HANDLE file = asHandle(handle_.release());
  if (!CloseHandle(file)) return windowsError(GetLastError(), path_);
  return {};
}

}  // namespace tv
