#include "conversion/write_behind.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::readBytes;
using testing::TempDir;

// Block `i`: its own bytes, of sizes from none to several times a small one.
std::string blockOf(int i) {
  return std::string(static_cast<std::size_t>(i % 7) * 1000, 'a' + i % 26);
}

OutputFile newFile(const std::filesystem::path& path) {
  auto created = OutputFile::createNew(path);
  EXPECT_TRUE(created.ok() && *created);
  return std::move(**created);
}

TEST(WriteBehind, WritesEveryBlockInTheOrderHandedOver) {
  TempDir dir;
  OutputFile file = newFile(dir / "out");
  std::string expected;
  {
    WriteBehind writer(file);
    for (int i = 0; i < 100; ++i) {  // many more than wait at a time
      std::string block = blockOf(i);
      expected += block;
      writer.push(block);
      EXPECT_TRUE(block.empty());
    }
    const Status finished = writer.finish();
    ASSERT_TRUE(finished.ok()) << finished.error().describe();
  }
  ASSERT_TRUE(file.close().ok());
  EXPECT_EQ(readBytes(dir / "out"), expected);
}

TEST(WriteBehind, ReportsTheFirstFailureAndNeverWaitsAfterIt) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto file = OutputFile::createOrTruncate("/dev/full");
  ASSERT_TRUE(file.ok()) << file.error().describe();
  WriteBehind writer(*file);
  for (int i = 1; i < 50; ++i) {
    std::string block = blockOf(i);
    writer.push(block);
  }
  const Status finished = writer.finish();
  ASSERT_FALSE(finished.ok());
  EXPECT_EQ(finished.error().message, "No space left on device");
}

TEST(WriteBehind, JoinsItsHelperWhenLeftUnfinished) {
  // As when an exception unwinds the run: what was written is a whole
  // number of blocks from the first, the rest is dropped, and the helper is gone.
  TempDir dir;
  OutputFile file = newFile(dir / "out");
  std::string all;
  try {
    WriteBehind writer(file);
    for (int i = 0; i < 30; ++i) {
      std::string block = blockOf(i);
      all += block;
      writer.push(block);
    }
    throw std::runtime_error("the run failed");
  } catch (const std::runtime_error&) {
  }
  ASSERT_TRUE(file.close().ok());
  const std::string written = readBytes(dir / "out");
  EXPECT_EQ(all.substr(0, written.size()), written);
}

}  // namespace
}  // namespace tv
