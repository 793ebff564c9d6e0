#include "conversion/temporary_file.h"

#include <random>
#include <system_error>
#include <utility>

#include "base/utf8_path.h"
#include "conversion/platform/directory_entry.h"

namespace tv {
namespace {

// The bytes handed to the helper at a time: enough that the disk's work,
// started after each, goes in large steps.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr int kAttempts = 100;

std::string randomName(std::mt19937_64& random) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = ".tessavir-";
  for (int i = 0; i < 8; ++i) name += kLetters[pick(random)];
  return name + ".tmp";
}

}  // namespace

Result<std::unique_ptr<TemporaryFile>> TemporaryFile::create(const std::filesystem::path& folder) {
  std::random_device seed;
  std::mt19937_64 random((std::uint64_t{seed()} << 32) ^ seed());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::filesystem::path path = folder / randomName(random);
    auto created = OutputFile::createNew(path);
    if (!created.ok()) return std::move(created).error();
    if (*created) {
      return std::unique_ptr<TemporaryFile>(
          new TemporaryFile(std::move(**created), std::move(path)));
    }
  }
  const std::error_code code = std::make_error_code(std::errc::file_exists);
  return Error{Error::Kind::kIo, code.message(), utf8FromPath(folder), code};
}

TemporaryFile::TemporaryFile(OutputFile file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)) {}

TemporaryFile::~TemporaryFile() {
  writer_.reset();  // the helper joined before the file goes
  file_.reset();
  if (!kept_) removeFile(path_);
}

void TemporaryFile::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kBlockSize) handOver();
}

void TemporaryFile::take(std::string& block) {
  if (buffer_.empty()) {
    std::swap(buffer_, block);
  } else {
    buffer_.append(block);
  }
  block.clear();
  if (buffer_.size() >= kBlockSize) handOver();
}

// The buffered bytes to the helper, started with the first of them; written
// here where no helper can be started.
void TemporaryFile::handOver() {
  if (!writer_ && !writingInPlace_) {
    try {
      writer_ = std::make_unique<WriteBehind>(*file_);
    } catch (const std::system_error&) {
      writingInPlace_ = true;
    }
  }
  if (writer_) {
    writer_->push(buffer_);
    return;
  }
  if (!failure_) {
    if (Status written = file_->write(buffer_); !written.ok())
      failure_ = std::move(written).error();
  }
  buffer_.clear();
}

Status TemporaryFile::finish() {
  Status result;
  if (writer_) {
    if (!buffer_.empty()) writer_->push(buffer_);
    result = writer_->finish();
    writer_.reset();
  } else if (failure_) {
    result = *failure_;
  } else {
    result = file_->write(buffer_);
  }
  buffer_ = std::string();
  if (result.ok()) result = file_->sync();
  Status closed = file_->close();
  file_.reset();
  if (result.ok()) result = std::move(closed);
  return result;
}

}  // namespace tv
