#pragma once

// Opening a zip file for reading by its path, in the form each platform's
// libzip needs: the native path on POSIX systems, the UTF-16 path on Windows
// (so names outside the system's code page open as well).

#include <zip.h>

#include <filesystem>

namespace tv {

// The archive at `path`, opened read-only, or nullptr with libzip's error
// code (ZIP_ER_*) in `*code`.
zip_t* openZipFile(const std::filesystem::path& path, int* code);

}  // namespace tv
