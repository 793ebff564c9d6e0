#pragma once

// The POSIX platform functions' failures as Errors.

#include <filesystem>
#include <system_error>

#include "base/result.h"

namespace tv {

// An Error (kIo) for the system's error `error` (errno) on `path`: the
// system's own reason as its message, the path as `where`.
inline Error systemError(int error, const std::filesystem::path& path) {
  const std::error_code code(error, std::generic_category());
  return Error{Error::Kind::kIo, code.message(), path.string(), code};
}

}  // namespace tv
