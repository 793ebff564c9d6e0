/*
 * Collects the document's bytes in a buffer and passes them in large blocks to a newly created
 * file. Writing reports nothing at once: the first failure is kept in failure_ and comes out of
 * finish(). The destructor then removes the file unless keep() was called.
 */
#include "conversion/temporary_file.h"

#include <system_error>
#include <utility>

#include "base/utf8_path.h"
#include "conversion/hidden_names.h"
#include "conversion/platform/directory_entry.h"

namespace tv {
namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

}  // namespace

Result<std::unique_ptr<TemporaryFile>> TemporaryFile::create(const std::filesystem::path& folder) {
  HiddenNames names(".tmp");
  for (int attempt = 0; attempt < HiddenNames::kAttempts; ++attempt) {
    std::filesystem::path path = folder / names.next();
    auto created = OutputFile::createNew(path);
    if (!created.ok()) return std::move(created).error();
    // An empty result means the name is taken, so another is tried; a real error has already ended
    // the loop.
    if (*created) {
      return std::unique_ptr<TemporaryFile>(
          new TemporaryFile(std::move(**created), std::move(path)));
    }
  }
  return HiddenNames::allTaken(folder);
}

TemporaryFile::TemporaryFile(OutputFile file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)) {
  buffer_.reserve(kBufferSize);
}

TemporaryFile::~TemporaryFile() {
  file_.reset();
  if (!kept_) removeFile(path_);
}

void TemporaryFile::write(std::string_view bytes) {
  // The buffer goes out first to keep the bytes in order. With 200 KiB held, a write of 100 KiB
  // empties the buffer and is then held itself; one of 256 KiB or more goes straight to the file.
  if (buffer_.size() + bytes.size() > kBufferSize) {
    writeOut(buffer_);
    buffer_.clear();
    if (bytes.size() >= kBufferSize) {
      writeOut(bytes);
      return;
    }
  }
  buffer_.append(bytes);
}

void TemporaryFile::writeOut(std::string_view bytes) {
  if (failure_ || bytes.empty()) return;
  if (Status written = file_->write(bytes); !written.ok()) {
    failure_ = std::move(written).error();
    return;
  }
  // written_ is still the offset where this block began, so it advances only afterwards.
  file_->startWriteBack(written_, bytes.size());
  written_ += bytes.size();
}

Status TemporaryFile::finish() {
  writeOut(buffer_);
  buffer_ = std::string();
  Status result = failure_ ? Status(*failure_) : Status();
  if (result.ok()) result = file_->sync();
  // Closed even after a failure, but an earlier failure is the one returned.
  Status closed = file_->close();
  file_.reset();
  if (result.ok()) result = std::move(closed);
  return result;
}

}  // namespace tv
