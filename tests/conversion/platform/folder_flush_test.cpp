/*
 * Checks that flushFolder succeeds on an existing folder and reports a missing one as an error
 * instead of passing over it.
 */
#include "conversion/platform/folder_flush.h"

#include <gtest/gtest.h>

#include <system_error>

#include "base/utf8_path.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;

TEST(FolderFlush, PutsAFolderOnTheDisk) {
  TempDir dir;
  const Status flushed = flushFolder(dir.path());
  EXPECT_TRUE(flushed.ok()) << flushed.error().describe();
}

TEST(FolderFlush, AFolderThatIsNotThereIsAnError) {
  TempDir dir;
  const Status flushed = flushFolder(dir / "not there");
  ASSERT_FALSE(flushed.ok());
  EXPECT_EQ(flushed.error().kind, Error::Kind::kIo);
  // Compared with the portable condition, so the system's own error number does not matter.
  EXPECT_EQ(flushed.error().code, std::errc::no_such_file_or_directory);
  EXPECT_EQ(flushed.error().where, utf8FromPath(dir / "not there"));
}

}  // namespace
}  // namespace tv
