#pragma once

// The data file while it is written: a new file with a name that never looks
// like a data file, in the folder where the data file will lie. It is removed
// again unless it has taken its final name.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "conversion/declaration_document.h"
#include "conversion/platform/output_file.h"
#include "conversion/write_behind.h"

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

  // Buffered. Once 1 MiB is waiting, it is written on a helper thread
  // (write_behind.h) while the caller goes on, and each MiB is put on the
  // disk from then on; a short file is written by finish() alone. The first
  // failure is kept, and later writes are dropped; finish() reports it.
  void write(std::string_view bytes) override;
  void take(std::string& block) override;

  // Writes what is buffered, waits for the helper, puts the file on the
  // disk and closes it. Returns the first failure of any write, the sync or
  // the close. REQUIRES: called once.
  Status finish();

  // The file has taken its final name; it is no longer this object's to remove.
  void keep() { kept_ = true; }

  const std::filesystem::path& path() const { return path_; }

 private:
  TemporaryFile(OutputFile file, std::filesystem::path path);
  void handOver();

  std::optional<OutputFile> file_;  // empty once closed
  std::filesystem::path path_;
  std::string buffer_;                   // written, not yet handed over
  std::unique_ptr<WriteBehind> writer_;  // from the first full block on
  bool writingInPlace_ = false;          // no helper could be started
  std::optional<Error> failure_;         // of writing in place
  bool kept_ = false;
};

}  // namespace tv
