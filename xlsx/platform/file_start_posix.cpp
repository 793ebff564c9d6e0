/*
 * Reads up to `size` bytes from the start of a file: a shorter file gives the bytes it has, while
 * a failed open or read gives std::nullopt.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "xlsx/file_start.h"

namespace tv {

std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(size, '\0');
  std::size_t have = 0;
  bool failed = false;
  while (have < size) {
    const ssize_t got = ::read(fd, bytes.data() + have, size - have);
    // A signal came before any byte did; `have` is unchanged, so the same piece is asked for
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  bytes.resize(have);
  return bytes;
}

}  // namespace tv
