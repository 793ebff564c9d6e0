// tessavir-answers end to end on Windows: a results workbook or a workbook
// another program holds open, and names outside the system's code page.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "tests/answers/answer_texts.h"
#include "tests/answers/results_sheet.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::kNotificationName;
using testing::kPeeters;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The names are UTF-8 and come back sorted, so two snapshots compare equal whatever order the
// directory is read in. Subfolders count as names but are not entered.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(utf8FromPath(entry.path().filename()));
  }
  return names;
}

// Opens `path` as a spreadsheet program opens the workbook it shows: for
// reading and writing, shared for reading only.
HANDLE holdAsASpreadsheetDoes(const std::filesystem::path& path) {
  // With write access held and FILE_SHARE_READ as the share mode, another open that asks to write
  // or delete fails with a sharing violation, and a reader succeeds only if it shares writing
  // itself. A failure returns INVALID_HANDLE_VALUE, not null. The caller owns the handle and
  // closes it.
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

testing::ProgramRun runAnswers(const std::vector<std::string>& args,
                               const std::filesystem::path& folder) {
  // Kept apart from the folder under test, so nothing put here can show up in namesIn().
  TempDir scratch;
  return testing::runProgram(pathFromUtf8(TESSAVIR_ANSWERS), args, folder, scratch.path());
}

TEST(TessavirAnswersWindows, AResultsWorkbookHeldOpenIsLeftAsItWas) {
  TempDir dir;
  writeBytes(dir / kNotificationName, testing::notificationXml({{kPeeters, "1"}}));
  const std::filesystem::path results = dir / (std::string(kNotificationName) + ".xlsx");
  // The old content need not be a workbook: it is a text that shows at once whether a byte of the
  // file was touched.
  writeBytes(results, "het vorige resultaat");
  const std::set<std::string> before = namesIn(dir.path());

  const HANDLE held = holdAsASpreadsheetDoes(results);
  // Without the handle the run would simply replace the file and the test would prove nothing, so
  // it stops here.
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
  const testing::ProgramRun ran = runAnswers({kNotificationName}, dir.path());
  // Closed before the checks, because the second run below needs the file free again.
  CloseHandle(held);

  EXPECT_EQ(ran.status, 3) << ran.err;
  EXPECT_EQ(ran.out, "");
  // Two wordings of the cause are accepted, while the advice to close the file is required in
  // both. The dot matches no line break, so the technical details must fill exactly one line.
  EXPECT_TRUE(std::regex_match(
      ran.err,
      std::regex(R"(Het resultatenbestand FO\.NOTI\.000123\.20240903\.00001\.R\.1\.1\.xlsx kon )"
                 R"(niet geschreven worden: (het is geopend in een ander programma|geen )"
                 R"(toestemming om het te schrijven, of het is geopend in een ander programma), )"
                 R"(zoals Excel; sluit het en probeer opnieuw\.\ntechnische details: .+\n)")))
      << ran.err;
  EXPECT_EQ(readBytes(results), "het vorige resultaat");
  EXPECT_EQ(namesIn(dir.path()), before) << "no temporary file left";

  // Closed, it is replaced.
  const testing::ProgramRun again = runAnswers({kNotificationName}, dir.path());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(testing::resultsSheet(results).size(), 2u);
}

TEST(TessavirAnswersWindows, AWorkbookAndAnAnswerHeldOpenAreRead) {
  TempDir dir;
  writeBytes(dir / kNotificationName, testing::notificationXml({{kPeeters, "1"}}));
  testing::MiniWorkbook book;
  // The person stands on row 6, and the result line expected below starts with that number and
  // takes the names from columns B and C.
  book.sheetData = testing::row(6, {{"A", "s:85073003328"}, {"B", "s:Peeters"}, {"C", "s:Jan"}});
  writeBytes(dir / "werkmap.xlsx", book.bytes());

  // Both inputs are held with write access, so the program can read them only by opening them in a
  // mode that shares writing.
  const HANDLE workbook = holdAsASpreadsheetDoes(dir / "werkmap.xlsx");
  const HANDLE answer = holdAsASpreadsheetDoes(dir / kNotificationName);
  ASSERT_NE(workbook, INVALID_HANDLE_VALUE) << GetLastError();
  ASSERT_NE(answer, INVALID_HANDLE_VALUE) << GetLastError();
  const testing::ProgramRun ran =
      runAnswers({"--workbook", "werkmap.xlsx", kNotificationName}, dir.path());
  CloseHandle(workbook);
  CloseHandle(answer);

  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(testing::resultsSheet(dir / (std::string(kNotificationName) + ".xlsx")).at(1),
            "#6 | Peeters | Jan | 85073003328 | aanvaard |  |  |  | " +
                std::string(testing::kDataName));
}

TEST(TessavirAnswersWindows, NamesOutsideTheCodePageArriveWhole) {
  TempDir dir;
  // Spelled as UTF-8 bytes, so the name does not depend on the source file's encoding.
  // Windows-1252, for one, has é and € but no ł, so a detour through that code page would lose a
  // letter.
  const std::string folder = "antwoorden \xC3\xA9\xC5\x82\xE2\x82\xAC";  // é ł €
  std::filesystem::create_directory(dir.path() / pathFromUtf8(folder));
  writeBytes(dir.path() / pathFromUtf8(folder) / kNotificationName,
             testing::notificationXml({{kPeeters, "1"}}));
  const testing::ProgramRun ran = runAnswers({folder}, dir.path());
  EXPECT_EQ(ran.status, 0) << ran.err;
  // The printed path starts with the folder as it was given, relative to the working directory,
  // and goes on with a backslash.
  const std::string results = folder + "\\" + kNotificationName + ".xlsx";
  EXPECT_EQ(ran.out, results + "\n1 aangifte: 1 aanvaard, 0 aanvaard met waarschuwing, 0 "
                               "geweigerd\n");
  // The same text, turned back into a path, must lead to a real file: the name has to be right on
  // the disk as well as on standard output.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / pathFromUtf8(results)));
}

}  // namespace
}  // namespace tv
