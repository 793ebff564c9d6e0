// Folders put on the disk on POSIX systems: fsync on the folder itself.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "conversion/platform/folder_flush.h"
#include "conversion/platform/posix_error.h"

namespace tv {

Status flushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return systemError(errno, folder);
  // EINVAL: the folder's file system syncs no folder.
  const int error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
  ::close(fd);
  if (error != 0) return systemError(error, folder);
  return {};
}

}  // namespace tv
