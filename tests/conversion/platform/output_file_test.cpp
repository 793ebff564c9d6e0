/*
 * Opens real files in a temporary folder through OutputFile and compares what is on the disk
 * afterwards. createNew has three outcomes: an open file, an empty optional when the name is
 * taken, and an error, such as for a missing folder. createOrTruncate has two, the file or an
 * error, and must refuse a symbolic link.
 */
#include "conversion/platform/output_file.h"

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

TEST(OutputFile, CreatesANewFileAndWritesIt) {
  const char* const kNames[] = {"plain.txt", "Données Zoë Łódź 日本.xml"};
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    TempDir dir;
    auto created = OutputFile::createNew(dir.path() / pathFromUtf8(name));
    ASSERT_TRUE(created.ok()) << created.error().describe();
    ASSERT_TRUE(created->has_value());
    // The first star unwraps the Result, the second the optional; both were asserted above.
    OutputFile& file = **created;
    ASSERT_TRUE(file.write("first ").ok());
    ASSERT_TRUE(file.write("second").ok());
    ASSERT_TRUE(file.sync().ok());
    ASSERT_TRUE(file.close().ok());
    EXPECT_EQ(dir.names(), (std::set<std::string>{name}));
    EXPECT_EQ(readBytes(dir.path() / pathFromUtf8(name)), "first second");
  }
}

// Whatever has the name stays as it was, and so does what a link leads to.
TEST(OutputFile, CreateNewNeverTakesOverAName) {
  TempDir dir;
  writeBytes(dir / "precious", "the user's");
  std::filesystem::create_directory(dir / "folder");
  std::set<std::string> taken = {"precious", "folder"};
  // The targets are relative, so they resolve inside the link's own folder. Where links cannot be
  // made, their names stay out of the set and the rest is still tested.
  if (plantSymlink("precious", dir / "link")) taken.insert("link");
  if (plantSymlink("nowhere", dir / "dangling")) taken.insert("dangling");
  for (const std::string& name : taken) {
    SCOPED_TRACE(name);
    auto created = OutputFile::createNew(dir / name);
    ASSERT_TRUE(created.ok()) << created.error().describe();
    // A taken name counts as a success without a file, which keeps it apart from a real failure.
    EXPECT_FALSE(created->has_value());
    EXPECT_EQ(dir.names(), taken);
    EXPECT_EQ(readBytes(dir / "precious"), "the user's");
    // Creating a file through the dangling link would have made this one.
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  }
}

TEST(OutputFile, CreateOrTruncateEmptiesAFile) {
  TempDir dir;
  writeBytes(dir / "old", "left over");
  auto opened = OutputFile::createOrTruncate(dir / "old");
  ASSERT_TRUE(opened.ok()) << opened.error().describe();
  // Nothing is written before the close, so the old nine bytes can only have gone when the file
  // was opened.
  ASSERT_TRUE(opened->close().ok());
  EXPECT_EQ(readBytes(dir / "old"), "");
}

TEST(OutputFile, CreateOrTruncateNeverWritesThroughALink) {
  TempDir dir;
  writeBytes(dir / "precious", "the user's");
  if (!plantSymlink("precious", dir / "link")) GTEST_SKIP() << "no symbolic links here";
  auto opened = OutputFile::createOrTruncate(dir / "link");
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().kind, Error::Kind::kIo);
  EXPECT_EQ(readBytes(dir / "precious"), "the user's");
}

TEST(OutputFile, ReportsAFolderThatIsNotThere) {
  TempDir dir;
  auto created = OutputFile::createNew(dir / "missing" / "file");
  // With the parent missing no name is taken, so this must be an error and not the empty optional.
  ASSERT_FALSE(created.ok());
  EXPECT_EQ(created.error().kind, Error::Kind::kIo);
  EXPECT_EQ(created.error().message, "No such file or directory");
  EXPECT_EQ(created.error().where, utf8FromPath(dir / "missing" / "file"));
}

}  // namespace
}  // namespace tv
