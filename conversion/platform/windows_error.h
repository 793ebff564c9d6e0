#pragma once

// The Windows platform functions' failures as Errors.

#include <filesystem>

#include "base/result.h"

namespace tv {

// ERROR_DIRECTORY_NOT_SUPPORTED ("an operation is not supported on a
// directory"), which the headers of mingw-w64 lack.
constexpr unsigned long kErrorDirectoryNotSupported = 336;

// An Error (kIo) for the system's error `code` (GetLastError) on `path`. Its
// message is the reason POSIX systems give for the same failure where there
// is one ("No such file or directory", "File exists"), else the system's own
// text; `where` is the path in UTF-8.
Error windowsError(unsigned long code, const std::filesystem::path& path);

}  // namespace tv
