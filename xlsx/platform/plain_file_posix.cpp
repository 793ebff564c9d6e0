/*
 * Opens a regular file and reads it in pieces through a descriptor that the PlainFile keeps in
 * handle_ and closes when destroyed. A refused open is a kIo error carrying the errno value;
 * anything but a regular file is kDamaged.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "xlsx/plain_file.h"

namespace tv {

Result<std::unique_ptr<PlainFile>> PlainFile::open(const std::filesystem::path& path,
                                                   std::string name, std::uint64_t maxSize) {
  // Not blocking on a pipe or a device that has a file's name.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // errno is copied first, before the calls that build the message can change it.
    const std::error_code error(errno, std::generic_category());
    return Error{Error::Kind::kIo, "cannot open the file: " + error.message(), std::move(name),
                 error};
  }
  struct stat status {};
  // From here a descriptor is open, and no PlainFile owns it yet: this path closes it itself.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return Error{Error::Kind::kDamaged, "not a file", std::move(name)};
  }
  return std::unique_ptr<PlainFile>(new PlainFile(fd, std::move(name), maxSize));
}

PlainFile::~PlainFile() { ::close(static_cast<int>(handle_)); }

std::int64_t PlainFile::readSome(char* buffer, std::size_t size, std::error_code& error) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
    // Zero is the end of the file, not an error.
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    error.assign(errno, std::generic_category());
    return -1;
  }
}

}  // namespace tv
