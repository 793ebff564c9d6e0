// Rename with replace on POSIX systems: rename(2) replaces the name's entry
// and never follows a link there.

#include <stdio.h>

#include <cerrno>
#include <system_error>

#include "conversion/platform/rename_replacing.h"

namespace tv {

Status renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  const std::error_code code(errno, std::generic_category());
  return Error{Error::Kind::kIo, code.message(), to.string(), code};
}

}  // namespace tv
