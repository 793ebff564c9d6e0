#include "conversion/platform/rename_no_replace.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

using Rename = Result<bool> (*)(const std::filesystem::path&, const std::filesystem::path&);

struct Way {
  const char* name;
  Rename rename;
};

class RenameNoReplace : public ::testing::TestWithParam<Way> {};

TEST_P(RenameNoReplace, RenamesOntoAFreeName) {
  TempDir dir;
  writeBytes(dir / "from", "data");
  auto renamed = GetParam().rename(dir / "from", dir / "to");
  ASSERT_TRUE(renamed.ok()) << renamed.error().describe();
  EXPECT_TRUE(*renamed);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"to"}));
  EXPECT_EQ(readBytes(dir / "to"), "data");
}

TEST_P(RenameNoReplace, NeverReplacesWhatHasTheName) {
  TempDir dir;
  writeBytes(dir / "from", "data");
  writeBytes(dir / "file", "old");
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink("nowhere", dir / "link");
  for (const char* taken : {"file", "folder", "link"}) {
    SCOPED_TRACE(taken);
    auto renamed = GetParam().rename(dir / "from", dir / taken);
    ASSERT_TRUE(renamed.ok()) << renamed.error().describe();
    EXPECT_FALSE(*renamed);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"file", "folder", "from", "link"}));
    EXPECT_EQ(readBytes(dir / "from"), "data");
    EXPECT_EQ(readBytes(dir / "file"), "old");
  }
}

TEST_P(RenameNoReplace, ReportsTheSystemsReason) {
  TempDir dir;
  auto renamed = GetParam().rename(dir / "missing", dir / "to");
  ASSERT_FALSE(renamed.ok());
  EXPECT_EQ(renamed.error().kind, Error::Kind::kIo);
  EXPECT_EQ(renamed.error().message, "No such file or directory");
  EXPECT_TRUE(dir.names().empty());
}

INSTANTIATE_TEST_SUITE_P(Platform, RenameNoReplace,
                         ::testing::Values(Way{"renameNoReplace", renameNoReplace},
                                           Way{"renameByLink", renameByLink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
