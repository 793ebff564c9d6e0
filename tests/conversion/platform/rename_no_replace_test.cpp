/*
 * Runs the same tests over two functions that rename a file without replacing anything,
 * renameNoReplace and renameByLink, so both must keep one contract. True means renamed, false
 * means the new name was taken, and an error means the rename failed for another reason. Each test
 * works on real files and then compares the folder's names and bytes.
 */
#include "conversion/platform/rename_no_replace.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/utf8_path.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::plantSymlink;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

using Rename = Result<bool> (*)(const std::filesystem::path&, const std::filesystem::path&);

struct Way {
  const char* name;
  Rename rename;
};

// GoogleTest finds this overload by itself and prints the name for a parameter instead of the raw
// bytes of the struct.
void PrintTo(const Way& c, std::ostream* os) { *os << c.name; }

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
  std::set<std::string> taken = {"file", "folder"};
  // Both kinds of link count as taken: one leads nowhere, so a check that follows links would call
  // its name free.
  if (plantSymlink("nowhere", dir / "link")) taken.insert("link");
  if (plantSymlink("file", dir / "link-to-file")) taken.insert("link-to-file");
  std::set<std::string> before = taken;
  before.insert("from");
  // One "from" serves each round, so a refused rename must leave it in place for the next.
  for (const std::string& name : taken) {
    SCOPED_TRACE(name);
    auto renamed = GetParam().rename(dir / "from", dir / name);
    ASSERT_TRUE(renamed.ok()) << renamed.error().describe();
    EXPECT_FALSE(*renamed);
    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(readBytes(dir / "from"), "data");
    EXPECT_EQ(readBytes(dir / "file"), "old");
  }
}

TEST_P(RenameNoReplace, KeepsNamesOutsideAnyCodePage) {
  TempDir dir;
  // No single legacy Windows code page holds é, ż and 日本 together, so a detour through narrow
  // strings would lose letters. For that reason the names become paths through pathFromUtf8.
  const std::string from = "Données ż 日本.tmp";
  const std::string to = "FI.DIMN.Zoë Łódź 日本.1.1";
  writeBytes(dir.path() / pathFromUtf8(from), "data");
  auto renamed = GetParam().rename(dir.path() / pathFromUtf8(from), dir.path() / pathFromUtf8(to));
  ASSERT_TRUE(renamed.ok()) << renamed.error().describe();
  EXPECT_TRUE(*renamed);
  EXPECT_EQ(dir.names(), (std::set<std::string>{to}));
  EXPECT_EQ(readBytes(dir.path() / pathFromUtf8(to)), "data");
}

TEST_P(RenameNoReplace, ReportsTheSystemsReason) {
  TempDir dir;
  auto renamed = GetParam().rename(dir / "missing", dir / "to");
  // A missing source is an error, not false, which would claim that "to" is taken.
  ASSERT_FALSE(renamed.ok());
  EXPECT_EQ(renamed.error().kind, Error::Kind::kIo);
  EXPECT_EQ(renamed.error().message, "No such file or directory");
  EXPECT_TRUE(dir.names().empty());
}

// The last argument names each case after its function. GoogleTest accepts only letters, digits
// and underscores there, which both names satisfy.
INSTANTIATE_TEST_SUITE_P(Platform, RenameNoReplace,
                         ::testing::Values(Way{"renameNoReplace", renameNoReplace},
                                           Way{"renameByLink", renameByLink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
