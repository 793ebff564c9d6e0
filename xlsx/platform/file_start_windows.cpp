/*
 * Reads up to `size` bytes from the start of a file through a Windows handle, in pieces; a shorter
 * file gives a shorter string, a failed open or read std::nullopt.
 */
#include <algorithm>

#include "xlsx/file_start.h"
#include "base/platform/windows_files.h"

namespace tv {
namespace {

// The largest piece one ReadFile call is asked for.
constexpr std::size_t kMostPerRead = std::size_t{1} << 30;

}  // namespace

std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t size) {
  const HANDLE file = openForReading(path);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(size, '\0');
  std::size_t have = 0;
  bool failed = false;
  while (have < size) {
    DWORD got = 0;
    // ReadFile counts in a 32-bit DWORD: 2.5 GiB takes at least three calls.
    const auto want = static_cast<DWORD>(std::min(size - have, kMostPerRead));
    if (!ReadFile(file, bytes.data() + have, want, &got, nullptr)) failed = true;
    // A successful read of no bytes is the end of the file.
    if (failed || got == 0) break;
    have += got;
  }
  CloseHandle(file);
  if (failed) return std::nullopt;
  bytes.resize(have);
  return bytes;
}

}  // namespace tv
