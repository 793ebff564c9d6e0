/*
 * Makes private folders inside a temporary one and checks their names, permissions and removal.
 * PrivateFolder::create chooses the name itself, and the object it returns removes the folder with
 * its content at the end of the scope. createPrivateFolder is given the name and returns false
 * when something already has it.
 */
#include "conversion/platform/private_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;

TEST(PrivateFolder, IsNewAndOwnAndLeavesNothingBehind) {
  TempDir folder;
  std::set<std::string> made;
  {
    auto first = PrivateFolder::create(folder.path());
    auto second = PrivateFolder::create(folder.path());
    ASSERT_TRUE(first.ok()) << first.error().describe();
    ASSERT_TRUE(second.ok());
    EXPECT_NE((*first)->path(), (*second)->path());
    EXPECT_EQ((*first)->path().parent_path(), folder.path());
    EXPECT_TRUE(std::filesystem::is_directory((*first)->path()));
    EXPECT_TRUE((*first)->path().filename().string().starts_with(".tessavir-"));
#ifndef _WIN32
    // Exactly the owner's read, write and search rights. The mask drops bits beyond the nine
    // permission bits, such as an inherited set-group-ID.
    EXPECT_EQ(std::filesystem::status((*first)->path()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
#endif
    testing::writeBytes((*first)->file(), "written by a library");
    made = folder.names();
    // The file lies inside the first folder, so the parent lists two names, not three.
    EXPECT_EQ(made.size(), 2u);
  }
  EXPECT_TRUE(folder.names().empty()) << "the folders and the file written in one are gone";
}

TEST(PrivateFolder, ATakenNameIsNeverTakenOver) {
  TempDir folder;
  std::filesystem::create_directory(folder / "x");
  // Neither call makes "x", so both meet the same folder: the first shows success, the second the
  // value false.
  EXPECT_EQ(createPrivateFolder(folder / "x").ok() && !*createPrivateFolder(folder / "x"), true);
  testing::writeBytes(folder / "y", "a file");
  const Result<bool> overFile = createPrivateFolder(folder / "y");
  ASSERT_TRUE(overFile.ok());
  EXPECT_FALSE(*overFile);
  EXPECT_EQ(testing::readBytes(folder / "y"), "a file");
  EXPECT_FALSE(createPrivateFolder(folder / "missing" / "z").ok());
}

}  // namespace
}  // namespace tv
