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
  std::string message = condition.category() == std::generic_category()
                            ? std::string(std::strerror(condition.value()))
                            : error.message();
  return Error{Error::Kind::kIo, std::move(message), utf8FromPath(path)};
}

}  // namespace tv
