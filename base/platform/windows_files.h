#pragma once

// Files as the Win32 file functions take them, shared by the Windows
// platform functions of the reader and of the conversion.

#include <windows.h>

#include <filesystem>
#include <string>

namespace tv {

// `path` made absolute against the current folder, as Windows resolves it
// ("/" read as "\", "." and ".." taken out), in the extended-length form
// ("\\?\C:\...", "\\?\UNC\server\share\..."), which the file functions take
// at any length, whether or not the system allows long paths elsewhere. A
// path already in a device form ("\\?\", "\\.\") stays as it is; so does one
// that cannot be resolved, for the file function to refuse.
std::wstring extendedLengthPath(const std::filesystem::path& path);

// The file at `path` opened for reading, shared for reading, writing and
// deletion with whoever else has it open (a spreadsheet program keeps the
// workbook it shows open for writing); INVALID_HANDLE_VALUE with the
// system's error in GetLastError when it cannot be opened.
HANDLE openForReading(const std::filesystem::path& path);

}  // namespace tv
