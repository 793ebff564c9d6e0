/*
 * Opens a disk file and reads it in pieces through a Windows handle, which the PlainFile keeps in
 * handle_ as an integer and closes when destroyed. Errors carry the system's own code in the
 * system category; a handle to anything but a disk file is refused as kDamaged.
 */
#include <algorithm>
#include <system_error>

#include "xlsx/plain_file.h"
#include "base/platform/windows_files.h"

namespace tv {
namespace {

// The largest piece one ReadFile call is asked for.
constexpr std::size_t kMostPerRead = std::size_t{1} << 30;

std::error_code systemError(DWORD code) {
  return {static_cast<int>(code), std::system_category()};
}

}  // namespace

Result<std::unique_ptr<PlainFile>> PlainFile::open(const std::filesystem::path& path,
                                                   std::string name, std::uint64_t maxSize) {
  const HANDLE file = openForReading(path);
  if (file == INVALID_HANDLE_VALUE) {
    // The code is fetched before any other call can replace the thread's last error.
    const std::error_code error = systemError(GetLastError());
    return Error{Error::Kind::kIo, "cannot open the file: " + error.message(), std::move(name),
                 error};
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    // No PlainFile owns the handle yet, so it is closed here.
    CloseHandle(file);
    return Error{Error::Kind::kDamaged, "not a file", std::move(name)};
  }
  return std::unique_ptr<PlainFile>(
      new PlainFile(reinterpret_cast<std::intptr_t>(file), std::move(name), maxSize));
}

PlainFile::~PlainFile() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

std::int64_t PlainFile::readSome(char* buffer, std::size_t size, std::error_code& error) {
  DWORD got = 0;
  // A request above 1 GiB is cut to fit a DWORD, so a caller may get fewer bytes than it asked for
  // before the file ends; zero marks the end.
  const auto want = static_cast<DWORD>(std::min(size, kMostPerRead));
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, want, &got, nullptr)) {
    error = systemError(GetLastError());
    return -1;
  }
  return got;
}

}  // namespace tv
