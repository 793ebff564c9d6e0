/*
 * Runs writeBatchFiles on real folders: it gives a finished temporary file the data file's name
 * and then puts an empty go file beside it. The tests prepare that file in the target folder, make
 * the call, and where they list the folder afterwards first let go of the temporary file. A data
 * name already taken moves the pair on to the next sequence, while a file or link under the go
 * name is replaced. When the call fails, neither file of the pair may remain.
 */
#include "conversion/batch_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "base/utf8_path.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::plantSymlink;
using testing::readBytes;
using testing::TempDir;
using testing::whole;
using testing::writeBytes;

const RunStamp kStamp{2024, 9, 3, 8, 5, 9, 42};
// The names for the header's own sequence, 7, and below them those for 8, which the pair gets when
// the data file's name for 7 is taken.
const char* const kData7 = "FI.DIMN.SENDER.20240903.00007.R.1.1";
const char* const kGo7 = "GO.DIMN.SENDER.20240903.00007.R.1";
const char* const kData8 = "FI.DIMN.SENDER.20240903.00008.R.1.1";
const char* const kGo8 = "GO.DIMN.SENDER.20240903.00008.R.1";

// Built anew at each call, so a test can change a field without touching the others.
HeaderFields header() {
  return {whole("123456789"), "2024-09-01", "2024-09-30", "INST42", whole("7"), "R", "SENDER"};
}

// The data file's bytes in a finished temporary file in `dir`.
std::unique_ptr<TemporaryFile> finishedData(const TempDir& dir) {
  auto file = TemporaryFile::create(dir.path());
  EXPECT_TRUE(file.ok()) << file.error().describe();
  (*file)->write("<Dimona/>");
  // The file must be finished before it is handed to writeBatchFiles, which is given a reference;
  // the test stays the owner and decides when it goes.
  EXPECT_TRUE((*file)->finish().ok());
  return std::move(*file);
}

bool plantHardLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  // The overload with an error code does not throw for a file system without hard links, so the
  // caller can skip the case.
  std::error_code error;
  std::filesystem::create_hard_link(target, link, error);
  return !error;
}

// What a folder holds besides the pair: the user's file "precious" and what
// the case plants under one of the pair's names. The planting returns false
// when this system cannot make it.
struct Planted {
  const char* name;
  // A plain function pointer is enough, as the lambdas in the table capture nothing.
  bool (*plant)(const TempDir& dir);
  const char* dataName;  // the names the pair gets
  const char* goName;
  std::set<std::string> after;  // the folder's names afterwards
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.name; }

// Under the go name, whatever is planted gives way and the sequence stays 7. Under the data name,
// the planted link stays where it is and the pair moves to 8, so that folder ends with four names:
// the precious file, the link, and the two new files.
const Planted kPlanted[] = {
    {"nothing", [](const TempDir&) { return true; }, kData7, kGo7, {"precious", kData7, kGo7}},
    {"a go file left over",
     [](const TempDir& dir) {
       writeBytes(dir / kGo7, "left over");
       return true;
     },
     kData7,
     kGo7,
     {"precious", kData7, kGo7}},
    {"a link to the precious file as the go file",
     [](const TempDir& dir) { return plantSymlink("precious", dir / kGo7); },
     kData7,
     kGo7,
     {"precious", kData7, kGo7}},
    {"a link to nowhere as the go file",
     [](const TempDir& dir) { return plantSymlink("nowhere", dir / kGo7); },
     kData7,
     kGo7,
     {"precious", kData7, kGo7}},
    {"a hard link to the precious file as the go file",
     [](const TempDir& dir) { return plantHardLink(dir / "precious", dir / kGo7); },
     kData7,
     kGo7,
     {"precious", kData7, kGo7}},
    {"a link to the precious file as the data file",
     [](const TempDir& dir) { return plantSymlink("precious", dir / kData7); },
     kData8,
     kGo8,
     {"precious", kData7, kData8, kGo8}},
    {"a hard link to the precious file as the data file",
     [](const TempDir& dir) { return plantHardLink(dir / "precious", dir / kData7); },
     kData8,
     kGo8,
     {"precious", kData7, kData8, kGo8}},
};

class WriteBatchFiles : public ::testing::TestWithParam<Planted> {};

// Whatever lies under the pair's names, nothing is written through it: the
// user's file keeps its content, and the pair are files of their own.
TEST_P(WriteBatchFiles, NeverWritesThroughALink) {
  const Planted& c = GetParam();
  TempDir dir;
  // Comes before the planting, since a hard link can only be made to a file that exists.
  writeBytes(dir / "precious", "the user's");
  if (!c.plant(dir)) GTEST_SKIP() << "cannot be made here: " << c.name;
  auto data = finishedData(dir);

  auto written = writeBatchFiles(dir.path(), header(), kStamp, *data);
  ASSERT_TRUE(written.ok()) << c.name << ": " << written.error().describe();
  const auto* names = std::get_if<BatchFileNames>(&*written);
  ASSERT_NE(names, nullptr) << c.name;
  EXPECT_EQ(names->Bestandsnaam1, c.dataName) << c.name;
  EXPECT_EQ(names->Bestandsnaam2, c.goName) << c.name;
  // Releases the temporary file first, so that the listing shows what is left once the caller is
  // done.
  data.reset();

  EXPECT_EQ(dir.names(), c.after) << c.name;
  EXPECT_EQ(readBytes(dir / "precious"), "the user's") << c.name;
  // Writing through the link to nowhere would have created its target.
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere")) << c.name;
  for (const char* name : {c.dataName, c.goName}) {
    // symlink_status looks at the name itself and does not follow it. A link still lying there
    // would fail, even one that leads to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / name)))
        << c.name << ": " << name;
  }
  EXPECT_EQ(readBytes(dir / c.dataName), "<Dimona/>") << c.name;
  // Empty also in the cases where something with content lay under this name, so the old content
  // is gone from the pair but, as checked above, not from the precious file.
  EXPECT_EQ(readBytes(dir / c.goName), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(BatchFiles, WriteBatchFiles, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return testing::caseName(info); });

// A folder cannot be replaced by a file, so the go file fails after the data file already has its
// name. That name must be taken away again, which leaves just the folder, and the error names the
// go file.
TEST(BatchFiles, AFolderNamedAsTheGoFileLeavesNothingBehind) {
  TempDir dir;
  std::filesystem::create_directory(dir / kGo7);
  auto data = finishedData(dir);
  auto written = writeBatchFiles(dir.path(), header(), kStamp, *data);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().kind, Error::Kind::kIo);
  EXPECT_EQ(written.error().where, kGo7);
  data.reset();
  EXPECT_EQ(dir.names(), (std::set<std::string>{kGo7}));
  EXPECT_TRUE(std::filesystem::is_directory(dir / kGo7));
}

TEST(BatchFiles, PutsTheFolderOnTheDiskAfterEachName) {
  TempDir dir;
  auto data = finishedData(dir);
  // Filled by the callback, which writeBatchFiles calls in place of a real flush; listing the
  // folder at that moment shows the order of the steps.
  std::vector<std::set<std::string>> flushed;  // what the folder held at each flush
  auto written = writeBatchFiles(dir.path(), header(), kStamp, *data, nullptr,
                                 [&](const std::filesystem::path& folder) -> Status {
                                   EXPECT_EQ(folder, dir.path());
                                   flushed.push_back(dir.names());
                                   return {};
                                 });
  ASSERT_TRUE(written.ok()) << written.error().describe();
  // Whoever sees the go file, even after a power cut, must find the data file too. So the first
  // flush comes with the data file alone in the folder, the second with both.
  const std::vector<std::set<std::string>> expected = {{kData7}, {kData7, kGo7}};
  EXPECT_EQ(flushed, expected) << "the data file's name is on the disk before the go file's";
}

TEST(BatchFiles, AFolderThatCannotBePutOnTheDiskLeavesNothingBehind) {
  const struct {
    const char* name;
    int failingFlush;  // 1: after the data file's name, 2: after the go file's
    const char* where;
  } cases[] = {
      {"after the data file's name", 1, kData7},
      {"after the go file's name", 2, kGo7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto data = finishedData(dir);
    int flushes = 0;
    auto written =
        writeBatchFiles(dir.path(), header(), kStamp, *data, nullptr,
                        [&](const std::filesystem::path& folder) -> Status {
                          // For failingFlush 2 the first call counts to 1 and succeeds, and the
                          // second counts to 2 and returns the error.
                          if (++flushes < c.failingFlush) return {};
                          const std::error_code io = std::make_error_code(std::errc::io_error);
                          return Error{Error::Kind::kIo, io.message(), utf8FromPath(folder), io};
                        });
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, Error::Kind::kIo);
    // The callback's error names the folder, but the caller must get the name of the file being
    // placed, with the error code kept as it was.
    EXPECT_EQ(written.error().where, c.where);
    EXPECT_EQ(written.error().code, std::errc::io_error);
    // Nothing more is flushed after the failure.
    EXPECT_EQ(flushes, c.failingFlush);
    data.reset();
    // In the second case both files had their names already, so both have to be removed.
    EXPECT_EQ(dir.names(), std::set<std::string>{});
  }
}

TEST(BatchFiles, NamesOutsideAnyCodePage) {
  TempDir dir;
  HeaderFields fields = header();
  // Letters from several scripts and two spaces, which must reach the folder unchanged.
  fields.IdVerzender = "Zoë Łódź 日本";
  auto data = finishedData(dir);
  auto written = writeBatchFiles(dir.path(), fields, kStamp, *data);
  ASSERT_TRUE(written.ok()) << written.error().describe();
  data.reset();
  const std::string dataName = "FI.DIMN.Zoë Łódź 日本.20240903.00007.R.1.1";
  const std::string goName = "GO.DIMN.Zoë Łódź 日本.20240903.00007.R.1";
  EXPECT_EQ(std::get<BatchFileNames>(*written), (BatchFileNames{dataName, goName}));
  EXPECT_EQ(dir.names(), (std::set<std::string>{dataName, goName}));
  // Goes through pathFromUtf8 because on Windows a path made directly from a narrow string is read
  // in the active code page, which need not be UTF-8.
  EXPECT_EQ(readBytes(dir.path() / pathFromUtf8(dataName)), "<Dimona/>");
}

}  // namespace
}  // namespace tv
