// Files read on Windows: by the extended-length UTF-16 path, shared with
// whoever else holds the file open (windows_files.h).

#include <windows.h>

#include <algorithm>
#include <utility>

#include "answers/platform/input_file.h"
#include "conversion/platform/windows_error.h"
#include "base/platform/windows_files.h"

namespace tv {
namespace {

// Owns a Win32 file handle for sequential reading, and separately flushes a written file to disk.
// The handle travels as an integer, with -1 (also INVALID_HANDLE_VALUE) meaning none, from open
// through moves to the one object that closes it. Failed system calls become errors carrying the
// path.
HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The largest piece one ReadFile call is asked for.
constexpr std::size_t kMostPerRead = std::size_t{1} << 30;

}  // namespace

Result<InputFile> InputFile::open(const std::filesystem::path& path) {
  const HANDLE file = openForReading(path);
  if (file == INVALID_HANDLE_VALUE) {
    // Saved first, since the attribute query below can overwrite the thread's last error.
    DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(extendedLengthPath(path).c_str());
    // Windows reports a folder opened as a file as access denied; the attributes tell that from a
    // real refusal.
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      error = kErrorDirectoryNotSupported;
    }
    return windowsError(error, path);
  }
  return InputFile(reinterpret_cast<std::intptr_t>(file), path);
}

InputFile::InputFile(std::intptr_t handle, std::filesystem::path path)
    : handle_(handle), path_(std::move(path)) {}

InputFile::InputFile(InputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != -1) CloseHandle(asHandle(handle_));
    handle_ = std::exchange(other.handle_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

InputFile::~InputFile() {
  if (handle_ != -1) CloseHandle(asHandle(handle_));
}

Result<std::size_t> InputFile::read(char* buffer, std::size_t size) {
  DWORD got = 0;
  // Capped before the cast: a size of 4 GiB would otherwise become 0 as a DWORD and look like the
  // end of the file.
  if (!ReadFile(asHandle(handle_), buffer, static_cast<DWORD>(std::min(size, kMostPerRead)), &got,
                nullptr)) {
    return windowsError(GetLastError(), path_);
  }
  return static_cast<std::size_t>(got);
}

Status syncFile(const std::filesystem::path& path) {
  // FlushFileBuffers needs write access; share mode 0 makes this fail while another handle is
  // open.
  const HANDLE file = CreateFileW(extendedLengthPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return windowsError(GetLastError(), path);
  // Taken before CloseHandle, which may change the last error.
  const DWORD error = FlushFileBuffers(file) ? 0 : GetLastError();
  CloseHandle(file);
  if (error != 0) return windowsError(error, path);
  return {};
}

}  // namespace tv
