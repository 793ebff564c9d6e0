// Rename without replace on POSIX systems: renameat2 where the kernel and the
// file system offer it, else link and unlink.

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "conversion/platform/posix_error.h"
#include "conversion/platform/rename_no_replace.h"

namespace tv {
Result<bool> renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  const int error = errno;
  if (error == EEXIST) return false;
  if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) return renameByLink(from, to);
  return systemError(error, to);
}

Result<bool> renameByLink(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (link(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    if (error == EEXIST) return false;
    return systemError(error, to);
  }
  if (unlink(from.c_str()) != 0) {
    // Both names now lead to the file; take the new one back, so nothing changed.
    const int error = errno;
    unlink(to.c_str());
    return systemError(error, from);
  }
  return true;
}

}  // namespace tv
