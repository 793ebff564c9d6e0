// Output files on POSIX systems.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "conversion/platform/output_file.h"
#include "conversion/platform/posix_error.h"

namespace tv {
namespace {

// Files get the permissions the user's umask leaves, like any new file.
constexpr mode_t kNewFileMode = 0666;

}  // namespace

// FileHandle's destructor and move assignment end here and cannot report a failure;
// OutputFile::close() can.
void closeFileHandle(std::intptr_t handle) { ::close(static_cast<int>(handle)); }

OutputFile::OutputFile(FileHandle handle, std::filesystem::path path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

Result<std::optional<OutputFile>> OutputFile::createNew(const std::filesystem::path& path) {
  // O_EXCL makes the test and the creation one step, and a link under the name gives EEXIST even
  // when it leads nowhere.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST) return std::optional<OutputFile>();
    return systemError(error, path);
  }
  return std::optional<OutputFile>(OutputFile(FileHandle(fd), path));
}

Result<OutputFile> OutputFile::createOrTruncate(const std::filesystem::path& path) {
  // O_NOFOLLOW fails the open on a link before O_TRUNC can empty its target; it covers only the
  // last part of the path.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return systemError(errno, path);
  return OutputFile(FileHandle(fd), path);
}

Status OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(handle_.get()), bytes.data(), bytes.size());
    if (written < 0) {
      // Interrupted before any byte was taken, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return systemError(errno, path_);
    }
    if (written == 0) return systemError(EIO, path_);  // no progress: never loop for ever
    // A write may take less than asked: with 4 of 10 bytes written, the next round offers the
    // other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Status OutputFile::sync() {
  if (::fsync(static_cast<int>(handle_.get())) != 0) return systemError(errno, path_);
  return {};
}

Status OutputFile::close() {
  // Released first, so that the destructor does not close the same number again, even when this
  // close fails.
  const int fd = static_cast<int>(handle_.release());
  if (::close(fd) != 0) return systemError(errno, path_);
  return {};
}

}  // namespace tv
