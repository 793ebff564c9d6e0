#include "conversion/platform/private_folder.h"

#include <random>
#include <string>
#include <system_error>

#include "base/utf8_path.h"
#include "conversion/platform/directory_entry.h"

namespace tv {
namespace {

constexpr int kAttempts = 100;

std::string randomName(std::mt19937_64& random) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = ".tessavir-";
  for (int i = 0; i < 8; ++i) name += kLetters[pick(random)];
  return name + ".d";
}

}  // namespace

Result<std::unique_ptr<PrivateFolder>> PrivateFolder::create(const std::filesystem::path& folder) {
  std::random_device seed;
  std::mt19937_64 random((std::uint64_t{seed()} << 32) ^ seed());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::filesystem::path path = folder / randomName(random);
    Result<bool> created = createPrivateFolder(path);
    if (!created.ok()) return std::move(created).error();
    if (*created) return std::unique_ptr<PrivateFolder>(new PrivateFolder(std::move(path)));
  }
  const std::error_code code = std::make_error_code(std::errc::file_exists);
  return Error{Error::Kind::kIo, code.message(), utf8FromPath(folder), code};
}

PrivateFolder::~PrivateFolder() {
  removeFile(file());
  removeFolder(path_);
}

}  // namespace tv
