// tessavir-convert end to end: the files it reads and writes, wherever they
// lie, and the bytes it writes, the same on every system.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "tests/cli/cli_test_support.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The data file personWorkbook() converts to, for the stamp of formText.
std::string standardDocument() {
  const testing::FormHeader header{"INST", "2024-09-01", "2024-09-30", "175110801"};
  return testing::crlf(testing::kDocumentHead + testing::formText("85073003328", "WORKER", header) +
                       "\n</Dimona>");
}

// `document` with its run's date and hour put back to formText's, so a
// document the program wrote compares with a fixed one byte for byte.
std::string atTheTestsStamp(const std::string& document) {
  const std::string dated =
      std::regex_replace(document, std::regex("<FormCreationDate>[^<]*</FormCreationDate>"),
                         "<FormCreationDate>2024-09-03</FormCreationDate>");
  return std::regex_replace(dated, std::regex("<FormCreationHour>[^<]*</FormCreationHour>"),
                            "<FormCreationHour>08:05:09.042</FormCreationHour>");
}

// A folder to hold the workbook, below a fresh folder.
struct FolderCase {
  const char* name;
  std::vector<std::string> folders;  // the path below the fresh folder, one name each (UTF-8)
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// Folders of 50 characters, deep enough to pass the 260 characters Windows
// once allowed a whole path.
const std::vector<std::string> kLongPath(6, std::string(50, 'm'));

const FolderCase kFolders[] = {
    {"non-ASCII names", {"Crème brûlée", "Über", "Łódź", "Документы"}},
    {"a path longer than 260 characters", kLongPath},
};

class TessavirConvertFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(TessavirConvertFolders, WritesThePairBesideTheWorkbookWithTheSameBytes) {
  const FolderCase& c = GetParam();
  TempDir top, scratch;
  std::filesystem::path folder = top.path();
  for (const std::string& name : c.folders) folder /= pathFromUtf8(name);
  std::filesystem::create_directories(folder);
  ASSERT_GT(utf8FromPath(folder).size(), c.folders == kLongPath ? 260u : 0u);
  const std::filesystem::path book = folder / "dimona.xlsx";
  writeBytes(book, testing::personWorkbook());

  const testing::ProgramRun ran =
      testing::runConvert({utf8FromPath(book)}, top.path(), scratch.path());
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "1 persoon: 1 arbeider, 0 bedienden\n");
  std::smatch names;
  ASSERT_TRUE(std::regex_match(ran.out, names,
                               std::regex(R"((FI\.DIMN\.000123\.\d{8}\.00007\.R\.1\.1)\n)"
                                          R"((GO\.DIMN\.000123\.\d{8}\.00007\.R\.1)\n)")))
      << ran.out;
  // Read by their full paths: listing a folder this deep is beyond some C
  // libraries of Windows.
  EXPECT_EQ(atTheTestsStamp(readBytes(folder / names[1].str())), standardDocument());
  EXPECT_EQ(readBytes(folder / names[2].str()), "");
}

INSTANTIATE_TEST_SUITE_P(Cli, TessavirConvertFolders, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return testing::caseName(info); });

TEST(TessavirConvert, WritesTheExamplesPairAsEverywhere) {
  TempDir folder, scratch;
  std::filesystem::copy_file(pathFromUtf8(TESSAVIR_SOURCE_DIR) / "examples" / "voorbeeld.xlsx",
                             folder / "voorbeeld.xlsx");
  const testing::ProgramRun ran =
      testing::runConvert({"voorbeeld.xlsx"}, folder.path(), scratch.path());
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "4 personen: 2 arbeiders, 2 bedienden\n");
  const std::string dataName = ran.out.substr(0, ran.out.find('\n'));
  EXPECT_EQ(atTheTestsStamp(readBytes(folder / dataName)), testing::exampleDocument());
}

// What the program asked of the system to put its work on the disk, in
// order, as strace saw it: each sync of a file or folder and each rename,
// the files by what they are.
std::vector<std::string> diskSteps(const std::string& log, const std::filesystem::path& folder) {
  const auto what = [&](const std::string& path) -> std::string {
    if (path == utf8FromPath(folder)) return "the folder";
    const std::string name = utf8FromPath(pathFromUtf8(path).filename());
    if (name.starts_with(".tessavir-")) return "a temporary file";
    if (name.starts_with("FI.")) return "the data file";
    if (name.starts_with("GO.")) return "the go file";
    return path;
  };
  static const std::regex sync(R"re((?:\d+ +)?f(?:data)?sync\(\d+<([^>]*)>\) += 0)re");
  static const std::regex rename(R"re((?:\d+ +)?rename(?:at2?)?\(.*"([^"]*)"[^"]*\) += 0)re");
  std::vector<std::string> steps;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_match(line, match, sync)) steps.push_back("sync " + what(match[1]));
    if (std::regex_match(line, match, rename)) steps.push_back("rename to " + what(match[1]));
  }
  return steps;
}

TEST(TessavirConvert, PutsEachNameOnTheDiskBeforeTheNext) {
  const std::filesystem::path strace = "/usr/bin/strace";
  if (!std::filesystem::exists(strace)) GTEST_SKIP() << "strace is not installed";
  TempDir folder, scratch, traces;
  writeBytes(folder / "dimona.xlsx", testing::personWorkbook());
  const std::filesystem::path log = traces / "strace.log";
  const testing::ProgramRun ran =
      testing::runProgram(strace,
                          {"-f", "-y", "-qq", "-o", utf8FromPath(log), "-e",
                           "trace=fsync,fdatasync,rename,renameat,renameat2",
                           utf8FromPath(testing::convertProgram()), "dimona.xlsx"},
                          folder.path(), scratch.path());
  if (ran.status != 0 && ran.err.find("ptrace") != std::string::npos) {
    GTEST_SKIP() << "strace may not trace here: " << ran.err;
  }
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::vector<std::string> expected = {
      "sync a temporary file", "rename to the data file", "sync the folder",
      "sync a temporary file", "rename to the go file",   "sync the folder",
  };
  EXPECT_EQ(diskSteps(readBytes(log), folder.path()), expected) << readBytes(log);
}

TEST(TessavirConvert, WritesItsLinesInUtf8ByteForByte) {
  TempDir folder, scratch;
  writeBytes(folder / "dimona.xlsx", testing::personWorkbook("s:Bediendé Żak Иван"));
  const testing::ProgramRun ran =
      testing::runConvert({"--check", "dimona.xlsx"}, folder.path(), scratch.path());
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out,
            "waarschuwing: Cel D6 bevat \"Bediend\xC3\xA9 \xC5\xBB"
            "ak \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\" en niet precies \"Arbeider\" of \"Bediende\"; "
            "de persoon is aangegeven als bediende (EMPLOYEE).\n"
            "1 persoon: 0 arbeiders, 1 bediende\n"
            "0 fouten en 1 waarschuwing gevonden.\n");
  EXPECT_EQ(ran.err, "");
}

}  // namespace
}  // namespace tv
