#include "conversion/platform/windows_error.h"

#include <cstring>
#include <string>
#include <system_error>

#include "conversion/utf8_path.h"

namespace tv {

Error windowsError(unsigned long code, const std::filesystem::path& path) {
  const std::error_code error(static_cast<int>(code), std::system_category());
  const std::error_condition condition = error.default_error_condition();
  // The C library's text, as POSIX systems give it (the standard library's
  // own texts for errno values differ between toolchains).
  const bool generic = condition.category() == std::generic_category();
  std::string message = generic ? std::string(std::strerror(condition.value())) : error.message();
  // Kept as its portable condition where there is one, so callers can tell
  // the cause (no permission, disk full) the same way on every platform.
  const std::error_code kept = generic ? std::error_code(condition.value(), std::generic_category())
                                       : error;
  return Error{Error::Kind::kIo, std::move(message), utf8FromPath(path), kept};
}

}  // namespace tv
