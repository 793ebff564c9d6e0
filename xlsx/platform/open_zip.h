#pragma once

// Opening a zip file for reading by its path, in the form each platform's
// libzip needs: the native path on POSIX systems; on Windows a handle the
// conversion opens itself, by the UTF-16 path at any length, sharing the
// file with whoever else holds it open (see windows_files.h).

#include <zip.h>

#include <filesystem>

namespace tv {

// The archive at `path`, opened read-only, or nullptr with libzip's account
// of the failure in `*error` (REQUIRES: initialised): ZIP_ER_NOENT when
// nothing has that name, ZIP_ER_OPNOTSUPP for a folder, ZIP_ER_OPEN with the
// system's reason (an errno value) when the system refuses to open it.
zip_t* openZipFile(const std::filesystem::path& path, zip_error_t* error);

}  // namespace tv
