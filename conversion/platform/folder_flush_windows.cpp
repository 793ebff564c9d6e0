// Folders put on the disk on Windows: the conversion renames its files with
// MOVEFILE_WRITE_THROUGH, so a name is on the disk once its rename returns.

#include "conversion/platform/folder_flush.h"

namespace tv {

Status flushFolder(const std::filesystem::path&) { return {}; }

}  // namespace tv
