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

OutputFile::OutputFile(std::intptr_t handle, std::filesystem::path path)
    : handle_(handle), path_(std::move(path)) {}

// The source is left with -1, so its destructor closes nothing and the descriptor has one owner.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its number.
  if (this != &other) {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = std::exchange(other.handle_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

Result<std::optional<OutputFile>> OutputFile::createNew(const std::filesystem::path& path) {
  // O_EXCL makes the test for the name and the creation one step, and a link under the name, even
  // one leading nowhere, gives EEXIST.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST) return std::optional<OutputFile>();
    return systemError(error, path);
  }
  return std::optional<OutputFile>(OutputFile(fd, path));
}

Result<OutputFile> OutputFile::createOrTruncate(const std::filesystem::path& path) {
  // With O_NOFOLLOW a link under the name makes open fail, so O_TRUNC never empties what it leads
  // to.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return systemError(errno, path);
  return OutputFile(fd, path);
}

Status OutputFile::write(std::string_view bytes) {
  // One call may write only a part: of 10 bytes with 4 written, the next round offers the
  // remaining 6. After EINTR nothing was written, and the same bytes are offered again.
  while (!bytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return systemError(errno, path_);
    }
    if (written == 0) return systemError(EIO, path_);  // no progress: never loop for ever
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Status OutputFile::sync() {
  if (::fsync(static_cast<int>(handle_)) != 0) return systemError(errno, path_);
  return {};
}

Status OutputFile::close() {
  // Given up before the call, so that even after a failed close the destructor does not close a
  // number the system may have handed out again.
  const int fd = static_cast<int>(std::exchange(handle_, -1));
  if (::close(fd) != 0) return systemError(errno, path_);
  return {};
}

}  // namespace tv
