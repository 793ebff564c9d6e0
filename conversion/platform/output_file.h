#pragma once

// A file the conversion writes, opened for writing only. Move-only; a file
// still open when the object goes is closed (not removed). Nothing is ever
// written through a link: a symbolic link (on Windows any reparse point)
// under the name is never followed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "base/result.h"

namespace tv {

// Closes `handle`, an open file's handle on this platform (a descriptor on
// POSIX, a HANDLE on Windows), ignoring the outcome.
void closeFileHandle(std::intptr_t handle);

// The handle of an open file, closed when it goes (closeFileHandle); kNone
// when it holds none. Move-only: the moves of every owner are these.
class FileHandle {
 public:
  static constexpr std::intptr_t kNone = -1;

  FileHandle() = default;
  explicit FileHandle(std::intptr_t handle) : handle_(handle) {}
  FileHandle(FileHandle&& other) noexcept : handle_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      if (handle_ != kNone) closeFileHandle(handle_);
      handle_ = other.release();
    }
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (handle_ != kNone) closeFileHandle(handle_);
  }

  std::intptr_t get() const { return handle_; }
  // The handle, now the caller's to close; this holds none.
  std::intptr_t release() { return std::exchange(handle_, kNone); }

 private:
  std::intptr_t handle_ = kNone;
};

class OutputFile {
 public:
  // Creates `path` as a new file. std::nullopt when anything already has
  // that name, a link included; an Error (kIo, the system's reason) when the
  // system refuses.
  static Result<std::optional<OutputFile>> createNew(const std::filesystem::path& path);

  // Creates `path`, or empties what has that name. A link under the name is
  // an Error (kIo), and what it leads to stays as it was.
  static Result<OutputFile> createOrTruncate(const std::filesystem::path& path);

  OutputFile(OutputFile&& other) noexcept = default;
  OutputFile& operator=(OutputFile&& other) noexcept = default;

  // Writes all of `bytes`. REQUIRES: open.
  Status write(std::string_view bytes);

  // Asks the system to start putting the `length` bytes written from
  // `offset` on the disk, and returns without waiting: sync() then has less
  // left to wait for. A hint only, where the system takes one (on Linux);
  // it never fails. REQUIRES: open.
  void startWriteBack(std::uint64_t offset, std::uint64_t length);

  // Has the system put everything written so far on the disk. REQUIRES: open.
  Status sync();

  // Closes the file. REQUIRES: open.
  Status close();

  const std::filesystem::path& path() const { return path_; }

 private:
  OutputFile(FileHandle handle, std::filesystem::path path);

  FileHandle handle_;  // holds none once closed
  std::filesystem::path path_;
};

}  // namespace tv
