// Files read on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "answers/platform/input_file.h"
#include "conversion/platform/posix_error.h"

namespace tv {

Result<InputFile> InputFile::open(const std::filesystem::path& path) {
  // Opened without waiting (a pipe would wait for a writer), then read only
  // when it is a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return systemError(errno, path);
  struct stat status {};
  // Holds the first check that fails; the later ones are then not reached, and one place below
  // closes the descriptor for them all.
  int error = 0;
  if (::fstat(fd, &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    error = EINVAL;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::close(fd);
    return systemError(error, path);
  }
  return InputFile(fd, path);
}

InputFile::InputFile(std::intptr_t handle, std::filesystem::path path)
    : handle_(handle), path_(std::move(path)) {}

// The source is left at -1, so its destructor closes nothing and the descriptor has one owner.
InputFile::InputFile(InputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // Assigning an object to itself must not close the descriptor it keeps. Otherwise the one held
  // so far is closed first, or it would leak.
  if (this != &other) {
    if (handle_ != -1) ::close(static_cast<int>(handle_));
    handle_ = std::exchange(other.handle_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

InputFile::~InputFile() {
  if (handle_ != -1) ::close(static_cast<int>(handle_));
}

Result<std::size_t> InputFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal that interrupts the call before any byte arrives is no failure, so the read is
    // tried again. Fewer bytes than asked for are returned as they are.
    if (errno != EINTR) return systemError(errno, path_);
  }
}

Status syncFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return systemError(errno, path);
  // errno is kept before close, which may overwrite it.
  const int error = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  if (error != 0) return systemError(error, path);
  return {};
}

}  // namespace tv
