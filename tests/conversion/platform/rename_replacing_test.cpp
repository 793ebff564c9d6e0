/*
 * Checks that renameReplacing gives a file its new name whatever file or link had that name
 * before, and never touches what a link leads to. Each Occupant prepares the name "to" in its own
 * way, and one parameterized test then renames "from" over it and compares the whole folder. Two
 * separate tests cover names in several scripts and a folder in the way, which must be an error.
 */
#include "conversion/platform/rename_replacing.h"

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

// What may have the name before: the test plants it, or returns false when
// this system cannot make it.
struct Occupant {
  const char* name;
  // Runs after "precious" and "from" are written, as the links to "precious" need their target. It
  // must leave both alone.
  bool (*plant)(const TempDir& dir);
};

void PrintTo(const Occupant& c, std::ostream* os) { *os << c.name; }

const Occupant kOccupants[] = {
    {"nothing", [](const TempDir&) { return true; }},
    {"a file",
     [](const TempDir& dir) {
       writeBytes(dir / "to", "left over");
       return true;
     }},
    {"a link to another file",
     [](const TempDir& dir) { return plantSymlink("precious", dir / "to"); }},
    {"a link to nowhere", [](const TempDir& dir) { return plantSymlink("nowhere", dir / "to"); }},
    {"a hard link to another file",
     [](const TempDir& dir) {
       // With an error code the call does not throw, so a file system without hard links leads to
       // a skipped test. Where it works, "to" and "precious" are one file, and writing into "to"
       // instead of replacing the name would change both.
       std::error_code error;
       std::filesystem::create_hard_link(dir / "precious", dir / "to", error);
       return !error;
     }},
};

class RenameReplacingOver : public ::testing::TestWithParam<Occupant> {};

TEST_P(RenameReplacingOver, TakesTheNameAndLeavesWhatALinkLeadsTo) {
  const Occupant& occupant = GetParam();
  TempDir dir;
  writeBytes(dir / "precious", "the user's");
  writeBytes(dir / "from", "ours");
  if (!occupant.plant(dir)) GTEST_SKIP() << "cannot be made here: " << occupant.name;
  Status renamed = renameReplacing(dir / "from", dir / "to");
  ASSERT_TRUE(renamed.ok()) << occupant.name << ": " << renamed.error().describe();
  // "from" is gone and nothing else was left behind, such as a helper file.
  EXPECT_EQ(dir.names(), (std::set<std::string>{"precious", "to"})) << occupant.name;
  // symlink_status looks at the name itself; status would follow a link and hide it.
  EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(dir / "to")))
      << occupant.name;
  EXPECT_EQ(readBytes(dir / "to"), "ours") << occupant.name;
  EXPECT_EQ(readBytes(dir / "precious"), "the user's") << occupant.name;
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere")) << occupant.name;
}

INSTANTIATE_TEST_SUITE_P(RenameReplacing, RenameReplacingOver, ::testing::ValuesIn(kOccupants),
                         [](const auto& info) {
                           // Spaces are not allowed in GoogleTest's case names, so "a link to
                           // nowhere" becomes "a_link_to_nowhere".
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             name += *c == ' ' ? '_' : *c;
                           }
                           return name;
                         });

TEST(RenameReplacing, KeepsNamesOutsideAnyCodePage) {
  TempDir dir;
  const std::string from = "Données ż 日本.tmp";
  const std::string to = "GO.DIMN.Zoë Łódź 日本.1";
  // The new file is empty on purpose: the old "left over" must vanish even when there are no bytes
  // to put in its place.
  writeBytes(dir.path() / pathFromUtf8(from), "");
  writeBytes(dir.path() / pathFromUtf8(to), "left over");
  Status renamed = renameReplacing(dir.path() / pathFromUtf8(from), dir.path() / pathFromUtf8(to));
  ASSERT_TRUE(renamed.ok()) << renamed.error().describe();
  EXPECT_EQ(dir.names(), (std::set<std::string>{to}));
  EXPECT_EQ(readBytes(dir.path() / pathFromUtf8(to)), "");
}

TEST(RenameReplacing, AFolderInTheWayIsAnErrorAndChangesNothing) {
  TempDir dir;
  writeBytes(dir / "from", "ours");
  std::filesystem::create_directory(dir / "to");
  Status renamed = renameReplacing(dir / "from", dir / "to");
  ASSERT_FALSE(renamed.ok());
  EXPECT_EQ(renamed.error().kind, Error::Kind::kIo);
  // The error names the target, where the obstacle is, and not the source.
  EXPECT_EQ(renamed.error().where, utf8FromPath(dir / "to"));
  // Both names survive, so the caller still has its data under "from" after the failure.
  EXPECT_EQ(dir.names(), (std::set<std::string>{"from", "to"}));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "to"));
  EXPECT_EQ(readBytes(dir / "from"), "ours");
}

}  // namespace
}  // namespace tv
