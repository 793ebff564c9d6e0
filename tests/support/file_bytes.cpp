/*
 * Reads and writes whole files for tests and plants symbolic links. A failed open or write ends
 * the test program, so a broken setup cannot pass for a result.
 */
#include "tests/support/file_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tv::testing {
namespace {

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "test support: %s\n", what.c_str());
  std::abort();
}

}  // namespace

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, because closing flushes the last buffered bytes and may be what fails.
  if (!out) die("cannot write " + path.string());
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) die("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool plantSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code error;
  // The error code keeps this from throwing, so a refusal becomes false and the test can skip.
  std::filesystem::create_symlink(target, link, error);
  // Some systems report success without making the link.
  return !error && std::filesystem::is_symlink(std::filesystem::symlink_status(link, error));
}

}  // namespace tv::testing
