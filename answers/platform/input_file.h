#pragma once

// A file the answers are read from, opened for reading only, as the workbook
// is: by its path whole (on Windows as UTF-16, at any length) and, on
// Windows, sharing the file with whoever else holds it open. Move-only.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "base/result.h"

namespace tv {

class InputFile {
 public:
  // Opens `path` for reading. An Error (kIo, the system's reason) when it
  // cannot be opened, or is a folder or (on POSIX systems) any other thing
  // than a regular file: a pipe is never waited on.
  static Result<InputFile> open(const std::filesystem::path& path);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Reads up to `size` bytes into `buffer`; 0 at the end of the file. An
  // Error (kIo) when the system fails to read.
  Result<std::size_t> read(char* buffer, std::size_t size);

 private:
  InputFile(std::intptr_t handle, std::filesystem::path path);

  std::intptr_t handle_ = -1;  // the platform's handle; -1 once moved from
  std::filesystem::path path_;
};

// Puts what was written to the file `path` on the disk, before the file
// takes a name that replaces another. An Error (kIo) when the system refuses.
Status syncFile(const std::filesystem::path& path);

}  // namespace tv
