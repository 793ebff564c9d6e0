/*
 * Gives a test a new folder of its own and takes it away again. The constructor tries random names
 * until it has made a folder that was not there before, and aborts the program when it cannot. The
 * destructor restores the owner's permissions through the tree before it deletes, and collects
 * file system errors in a code instead of throwing them.
 */
#include "tests/support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

#include "base/utf8_path.h"

namespace tv::testing {
namespace {

constexpr int kAttempts = 100;

std::string randomSuffix(std::mt19937_64& random) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Both bounds are inclusive, hence the - 1: 36 letters and digits give the indexes 0 to 35.
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

}  // namespace

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random((std::uint64_t{seed()} << 32) ^ seed());
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  for (int attempt = 0; !error && attempt < kAttempts; ++attempt) {
    std::filesystem::path path = base / ("tessavir-test-" + randomSuffix(random));
    // create_directory returns false without an error when the folder already exists, so a taken
    // name leads to another attempt, while a real error ends the loop.
    if (std::filesystem::create_directory(path, error)) {
      // Private to the user, as a runtime folder must be.
      std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
      path_ = std::move(path);
      return;
    }
  }
  std::fprintf(stderr, "test support: no temporary folder: %s\n", error.message().c_str());
  std::abort();
}

TempDir::~TempDir() {
  std::error_code ec;
  // Give back write permission first: tests make folders read-only.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) {
      // The iterator enters this folder at the next increment, so it must be opened before that.
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  // The walk visits only what lies under path_, so the folder itself needs its own call.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::set<std::string> TempDir::names() const {
  std::set<std::string> result;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    result.insert(utf8FromPath(entry.path().filename()));
  }
  return result;
}

}  // namespace tv::testing
