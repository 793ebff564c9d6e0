#pragma once

// The data file while it is written: a new file with a name that never looks
// like a data file, in the folder where the data file will lie. It is removed
// again unless it has taken its final name.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "conversion/declaration_document.h"
#include "conversion/platform/output_file.h"

namespace tv {

class TemporaryFile final : public DocumentSink {
 public:
  // Creates a new, empty file ".tessavir-XXXXXXXX.tmp" (X a random letter or
  // digit) in `folder`, never taking over an existing name.
  static Result<std::unique_ptr<TemporaryFile>> create(const std::filesystem::path& folder);

  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Removes the file unless keep() was called.
  ~TemporaryFile() override;

  // Buffered; a large write is written as it is. The system is
  // asked to start putting each write on the disk at once, so that finish()
  // has little left to wait for. The first failure is kept, and later
  // writes are dropped; finish() reports it.
  void write(std::string_view bytes) override;

  // Writes what is buffered, puts the file on the disk and closes it.
  // Returns the first failure of any write, the sync or the close.
  // REQUIRES: called once.
  Status finish();

  // The file has taken its final name; it is no longer this object's to remove.
  void keep() { kept_ = true; }

  const std::filesystem::path& path() const { return path_; }

 private:
  TemporaryFile(OutputFile file, std::filesystem::path path);
  void writeOut(std::string_view bytes);

  std::optional<OutputFile> file_;  // empty once closed
  std::filesystem::path path_;
  std::string buffer_;
  std::uint64_t written_ = 0;  // bytes in the file
  std::optional<Error> failure_;
  bool kept_ = false;
};

}  // namespace tv
