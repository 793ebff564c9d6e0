// Private folders on POSIX systems: mkdir with mode 0700.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "conversion/platform/posix_error.h"
#include "conversion/platform/private_folder.h"

namespace tv {

Result<bool> createPrivateFolder(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  if (errno == EEXIST) return false;
  return systemError(errno, path);
}

void removeFolder(const std::filesystem::path& path) { ::rmdir(path.c_str()); }

}  // namespace tv
