#pragma once

// Putting a folder's entries on the disk: the names just given to files in
// it survive a power cut, in the order they were given.

#include <filesystem>

#include "base/result.h"

namespace tv {

// Has the system put the entries of `folder` on the disk. On POSIX systems
// the folder itself is synced; where its file system has no way to sync a
// folder, there is nothing more to do. On Windows each rename the conversion
// makes is written through already (MOVEFILE_WRITE_THROUGH), and this does
// nothing. An Error (kIo, the system's reason) when the system refuses.
Status flushFolder(const std::filesystem::path& folder);

}  // namespace tv
