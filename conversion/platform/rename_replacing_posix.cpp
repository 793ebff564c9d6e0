// Rename with replace on POSIX systems: rename(2) replaces the name's entry
// and never follows a link there.

#include <stdio.h>

#include <cerrno>

#include "conversion/platform/posix_error.h"
#include "conversion/platform/rename_replacing.h"

namespace tv {

Status renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  return systemError(errno, to);
}

}  // namespace tv
