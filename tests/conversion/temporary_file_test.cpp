/*
 * Writes temporary files and reads them back, to check their names, content and removal. The order
 * is create, write, finish, and then keep if the file is to stay; without keep it goes with its
 * object. The last test is about OutputFile itself and uses a device that is always full.
 */
#include "conversion/temporary_file.h"

#include <gtest/gtest.h>

#include <regex>

#include "conversion/platform/output_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::readBytes;
using testing::TempDir;

TEST(TemporaryFile, HoldsEveryByteWrittenUnderAFreshName) {
  TempDir dir;
  std::string expected;
  {
    auto file = TemporaryFile::create(dir.path());
    ASSERT_TRUE(file.ok()) << file.error().describe();
    auto second = TemporaryFile::create(dir.path());
    ASSERT_TRUE(second.ok());
    // Both files exist at the same time in one folder, so their names have to differ.
    EXPECT_NE((*file)->path(), (*second)->path());

    const std::string name = (*file)->path().filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\.tessavir-[a-z0-9]{8}\.tmp)"))) << name;

    // Small writes, one larger than the buffer, small again.
    for (std::size_t size : {1, 3000, 700'000, 5, 300'000}) {
      // The letter depends on the size, giving b, k, c, f and m, so a lost or misplaced piece
      // shows in the comparison.
      const std::string bytes(size, static_cast<char>('a' + size % 26));
      (*file)->write(bytes);
      expected += bytes;
    }
    // The bytes are read back only after finish, when all of them must have reached the file.
    ASSERT_TRUE((*file)->finish().ok());
    EXPECT_EQ(readBytes((*file)->path()), expected);
  }
  EXPECT_TRUE(dir.names().empty()) << "removed when not kept";
}

TEST(TemporaryFile, HoldsEveryByteOfALargeFile) {
  // Several MiB, in pieces of every size.
  TempDir dir;
  std::string expected;
  auto file = TemporaryFile::create(dir.path());
  ASSERT_TRUE(file.ok()) << file.error().describe();
  for (int i = 0; i < 40; ++i) {
    // The sizes grow from 0 to 1,443,000 bytes, so the first write is empty and the remainder
    // never cuts in. Together they make 28,860,000 bytes, well above the 8 MiB asserted below.
    std::string bytes(static_cast<std::size_t>(i) * 37'000 % 1'500'000,
                      static_cast<char>('a' + i % 26));
    expected += bytes;
    (*file)->write(bytes);
  }
  ASSERT_GT(expected.size(), std::size_t{8} << 20);
  ASSERT_TRUE((*file)->finish().ok());
  EXPECT_EQ(readBytes((*file)->path()), expected);
}

TEST(TemporaryFile, KeptWhenItHasTakenItsFinalName) {
  TempDir dir;
  {
    auto file = TemporaryFile::create(dir.path());
    ASSERT_TRUE(file.ok());
    (*file)->write("x");
    ASSERT_TRUE((*file)->finish().ok());
    (*file)->keep();
  }
  // Nothing renames the file here, so only the count is checked: keep alone must stop the removal.
  EXPECT_EQ(dir.names().size(), 1u);
}

TEST(TemporaryFile, ReportsAFolderThatCannotHoldIt) {
  TempDir dir;
  auto file = TemporaryFile::create(dir / "missing");
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().message, "No such file or directory");
}

TEST(OutputFile, ReportsAFullDisk) {
  // Linux has this device: it opens normally, but each write fails for lack of space.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto file = OutputFile::createOrTruncate("/dev/full");
  ASSERT_TRUE(file.ok()) << file.error().describe();
  Status written = file->write("bytes");
  // The failure must come from write itself and not wait for close, which still succeeds.
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().message, "No space left on device");
  EXPECT_TRUE(file->close().ok());
}

}  // namespace
}  // namespace tv
