#pragma once

// A plain file read from its start, as the workbook is read: by the path
// whole (on Windows as UTF-16, at any length), on Windows sharing the file
// with whoever else holds it open, with a cap on its size.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/result.h"
#include "xlsx/byte_source.h"

namespace tv {

class PlainFile final : public ByteSource {
 public:
  // The file at `path`, named `name` in errors. Errors: kIo (it cannot be
  // opened), kDamaged (a folder or a device, not a file).
  static Result<std::unique_ptr<PlainFile>> open(const std::filesystem::path& path,
                                                 std::string name, std::uint64_t maxSize);
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;
  ~PlainFile() override;

  const std::string& name() const override { return name_; }
  // Errors: kIo (the system refused a read), kLimit (the file holds more
  // than its cap).
  Result<std::size_t> read(char* buffer, std::size_t size) override;

 private:
  PlainFile(std::intptr_t handle, std::string name, std::uint64_t maxSize)
      : handle_(handle), name_(std::move(name)), maxSize_(maxSize) {}
  // The system's read; -1 on failure, with the system's code in `error`.
  std::int64_t readSome(char* buffer, std::size_t size, std::error_code& error);

  std::intptr_t handle_;  // the system's: a descriptor on POSIX, a HANDLE on Windows
  std::string name_;
  std::uint64_t maxSize_;
  std::uint64_t read_ = 0;
};

}  // namespace tv
