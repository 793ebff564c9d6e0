/*
 * Resolves a path to its prefixed absolute form and opens files for reading through that form.
 */
#include "base/platform/windows_files.h"

namespace tv {

std::wstring extendedLengthPath(const std::filesystem::path& path) {
  const std::wstring& given = path.native();
  if (given.starts_with(LR"(\\?\)") || given.starts_with(LR"(\\.\)")) return given;
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return given;
    // On success the length leaves out the terminating zero, so it is below the buffer's size;
    // otherwise it is the room needed, and the loop asks again.
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);  // the room needed, its terminating zero included
  }
  if (full.starts_with(LR"(\\?\)") || full.starts_with(LR"(\\.\)")) return full;  // a device
  // The share's own two backslashes give way to the prefix: \\server\share\a.xlsx becomes
  // \\?\UNC\server\share\a.xlsx.
  if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
  return LR"(\\?\)" + full;
}

HANDLE openForReading(const std::filesystem::path& path) {
  return CreateFileW(extendedLengthPath(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace tv
