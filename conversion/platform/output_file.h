#pragma once

// A file the conversion writes, opened for writing only. Move-only; a file
// still open when the object goes is closed (not removed). Nothing is ever
// written through a link: a symbolic link (on Windows any reparse point)
// under the name is never followed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/result.h"

namespace tv {

class OutputFile {
 public:
  // Creates `path` as a new file. std::nullopt when anything already has
  // that name, a link included; an Error (kIo, the system's reason) when the
  // system refuses.
  static Result<std::optional<OutputFile>> createNew(const std::filesystem::path& path);

  // Creates `path`, or empties what has that name. A link under the name is
  // an Error (kIo), and what it leads to stays as it was.
  static Result<OutputFile> createOrTruncate(const std::filesystem::path& path);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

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
  OutputFile(std::intptr_t handle, std::filesystem::path path);

  std::intptr_t handle_ = -1;  // the platform's handle; -1 once closed
  std::filesystem::path path_;
};

}  // namespace tv
