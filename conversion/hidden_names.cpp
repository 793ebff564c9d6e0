/*
 * Draws names from a generator seeded when the object is made; the maker tries next() until a name
 * is free and reports allTaken() when none was.
 */
#include "conversion/hidden_names.h"

#include <cstdint>
#include <system_error>

#include "base/utf8_path.h"

namespace tv {

HiddenNames::HiddenNames(std::string_view suffix) : suffix_(suffix) {
  std::random_device seed;
  // Joins two 32-bit draws, so that the whole 64-bit seed varies.
  random_.seed((std::uint64_t{seed()} << 32) ^ seed());
}

std::string HiddenNames::next() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = ".tessavir-";
  for (int i = 0; i < 8; ++i) name += kLetters[pick(random_)];
  return name + suffix_;
}

Error HiddenNames::allTaken(const std::filesystem::path& folder) {
  const std::error_code code = std::make_error_code(std::errc::file_exists);
  return Error{Error::Kind::kIo, code.message(), utf8FromPath(folder), code};
}

}  // namespace tv
