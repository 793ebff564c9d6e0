#include "xlsx/plain_file.h"

#include <algorithm>

namespace tv {

Result<std::size_t> PlainFile::read(char* buffer, std::size_t size) {
  // Never ask for more than one byte beyond the cap: enough to see it crossed.
  const std::uint64_t allowed = maxSize_ - std::min(read_, maxSize_) + 1;
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, allowed));
  std::error_code error;
  const std::int64_t got = readSome(buffer, want, error);
  if (got < 0) {
    return Error{Error::Kind::kIo, "cannot read the file: " + error.message(), name_, error};
  }
  read_ += static_cast<std::uint64_t>(got);
  if (read_ > maxSize_) {
    return Error{Error::Kind::kLimit,
                 "the file holds more than " + std::to_string(maxSize_) + " bytes", name_};
  }
  return static_cast<std::size_t>(got);
}

}  // namespace tv
