// tessavir-convert end to end on Windows: paths in Windows' own forms, a
// workbook another program holds open, the console, and the program's manifest.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/utf8_path.h"
#include "tests/cli/cli_test_support.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_process.h"

namespace tv {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Matches the program's whole standard output: the data file's name, then the go file's, each on a
// line of its own. The eight digits are left open because the date differs from run to run. The
// raw string hands "\n" to the regex engine, which reads it as a line end.
const char* const kNames =
    R"(FI\.DIMN\.000123\.\d{8}\.00007\.R\.1\.1\nGO\.DIMN\.000123\.\d{8}\.00007\.R\.1\n)";

// The names in `folder`, in UTF-8.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(utf8FromPath(entry.path().filename()));
  }
  return names;
}

// A workbook "dimona.xlsx" in the folder "workbooks" of a fresh folder.
class Workbook {
 public:
  // The folder has to exist before the file can be written into it. The fresh parent does already,
  // since members are constructed before this body runs.
  explicit Workbook(const std::string& bytes) {
    std::filesystem::create_directory(folder());
    writeBytes(path(), bytes);
  }
  std::filesystem::path parent() const { return parent_.path(); }
  std::filesystem::path folder() const { return parent_ / "workbooks"; }
  std::filesystem::path path() const { return folder() / "dimona.xlsx"; }
  std::filesystem::path scratch() const { return scratch_.path(); }

 private:
  // Two separate folders, so that nothing the run leaves in the scratch folder can turn up when a
  // test lists the parent.
  TempDir parent_, scratch_;
};

// --- Paths in Windows' own forms ---

struct PathForm {
  const char* name;
  // The argument naming the workbook, given its full path; the program
  // starts in the workbook folder's parent.
  std::function<std::string(const std::filesystem::path&)> argument;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const PathForm& form, std::ostream* os) { *os << form.name; }

std::string withSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

const PathForm kPathForms[] = {
    {"a drive and backslashes", [](const auto& book) { return utf8FromPath(book); }},
    {"a drive and forward slashes",
     [](const auto& book) { return withSlashes(utf8FromPath(book)); }},
    {"relative with backslashes",
     [](const auto&) { return std::string(R"(workbooks\dimona.xlsx)"); }},
    {"the extended-length form", [](const auto& book) { return R"(\\?\)" + utf8FromPath(book); }},
    {"backslashes doubled and a folder gone up from",
     [](const auto& book) {
       // For a workbook in C:\t\workbooks this gives C:\t\workbooks\\..\workbooks\\dimona.xlsx,
       // which goes up to C:\t and down again to the same file.
       return utf8FromPath(book.parent_path()) + R"(\\..\workbooks\\dimona.xlsx)";
     }},
};

class TessavirConvertPathForms : public ::testing::TestWithParam<PathForm> {};

TEST_P(TessavirConvertPathForms, ConvertsBesideTheWorkbook) {
  const Workbook book(testing::personWorkbook());
  ASSERT_TRUE(std::regex_match(utf8FromPath(book.path()), std::regex(R"([A-Z]:\\.*)")))
      << utf8FromPath(book.path());
  // Started in the parent, so that the relative form workbooks\dimona.xlsx leads to the workbook.
  const testing::ProgramRun ran =
      testing::runConvert({GetParam().argument(book.path())}, book.parent(), book.scratch());
  EXPECT_EQ(ran.status, 0) << ran.err;
  // An assertion that stops the test, because the cutting below relies on exactly two lines, each
  // with its line end.
  ASSERT_TRUE(std::regex_match(ran.out, std::regex(kNames))) << ran.out;
  EXPECT_EQ(ran.err, "1 persoon: 1 arbeider, 0 bedienden\n");
  const std::string dataName = ran.out.substr(0, ran.out.find('\n'));
  // The go file's name is what remains without the first name and the two line ends. With names of
  // 35 and 33 characters the output has 70, and this takes 70 - 35 - 2 = 33 from position 36.
  const std::string goName =
      ran.out.substr(dataName.size() + 1, ran.out.size() - dataName.size() - 2);
  // An exact set, so a temporary file left behind fails the test as surely as a missing output
  // does.
  EXPECT_EQ(namesIn(book.folder()), (std::set<std::string>{"dimona.xlsx", dataName, goName}));
  // The pair belongs beside the workbook, not in the folder the program was started in.
  EXPECT_EQ(namesIn(book.parent()), std::set<std::string>{"workbooks"});
}

INSTANTIATE_TEST_SUITE_P(Cli, TessavirConvertPathForms, ::testing::ValuesIn(kPathForms),
                         [](const auto& info) { return testing::caseName(info); });

// --- A workbook another program holds open ---

struct Hold {
  const char* name;
  DWORD access;  // what the other program opened the workbook for
  DWORD share;   // and what it lets others do
  // An argument that is exactly "WORKBOOK" is replaced by the workbook's full path when the test
  // runs.
  std::vector<std::string> args;
  int status;
  std::string out;  // a regular expression
};

void PrintTo(const Hold& hold, std::ostream* os) { *os << hold.name; }

// Windows lets a second open succeed only if each side's share mode allows the access the other
// has. The first two cases thus need a reader that itself shares writing, and in the second
// deletion too; asking for exclusive use would fail there. The last case shares nothing, so no
// reader can get in, and the program must report that and end with status 1.
const Hold kHolds[] = {
    {"open in a spreadsheet program",
     GENERIC_READ | GENERIC_WRITE,
     FILE_SHARE_READ,
     {"WORKBOOK"},
     0,
     kNames},
    {"open for writing and deletion, shared for reading",
     GENERIC_READ | GENERIC_WRITE | DELETE,
     FILE_SHARE_READ,
     {"WORKBOOK"},
     0,
     kNames},
    {"open for reading, shared with everyone",
     GENERIC_READ,
     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
     {"WORKBOOK"},
     0,
     kNames},
    {"locked against every other program",
     GENERIC_READ | GENERIC_WRITE,
     0,
     {"--check", "WORKBOOK"},
     1,
     R"(fout: Het gekozen bestand is geen geldig Excel-bestand \(\.xlsx\), programma stopt\. )"
     R"(\(het bestand bestaat niet of kan niet geopend worden\)\n)"
     R"(1 fout en 0 waarschuwingen gevonden\.\n)"},
};

class TessavirConvertHeldOpen : public ::testing::TestWithParam<Hold> {};

TEST_P(TessavirConvertHeldOpen, ReadsTheWorkbookUnlessItIsLocked) {
  const Hold& hold = GetParam();
  const std::string bytes = testing::personWorkbook();
  const Workbook book(bytes);
  // Opened before the program starts and kept until it has ended, so the hold covers the whole
  // run.
  const HANDLE held = CreateFileW(book.path().c_str(), hold.access, hold.share, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
  std::vector<std::string> args = hold.args;
  for (std::string& arg : args) {
    if (arg == "WORKBOOK") arg = utf8FromPath(book.path());
  }
  const testing::ProgramRun ran = testing::runConvert(args, book.parent(), book.scratch());
  // Has to come before the workbook is read back below: a handle that shares nothing shuts out
  // this process's own later opens as well.
  CloseHandle(held);

  EXPECT_EQ(ran.status, hold.status) << ran.err;
  EXPECT_TRUE(std::regex_match(ran.out, std::regex(hold.out))) << ran.out;
  // Three names are the workbook, the data file and the go file. The locked case must leave the
  // workbook alone in its folder.
  EXPECT_EQ(namesIn(book.folder()).size(), hold.status == 0 ? 3u : 1u);
  EXPECT_EQ(readBytes(book.path()), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cli, TessavirConvertHeldOpen, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return testing::caseName(info); });

// --- The console ---

// Runs `commandLine` with a pseudo console of its own, and gives what reaches
// the terminal on the other side: the console's text in UTF-8, with the
// console's control sequences taken out and lines ended by "\n". The console
// passes its text on in its own time: once the program has ended, it is given
// until `last` has come (a minute at most) before it is closed.
struct Shown {
  DWORD status = 0;
  std::string text;
};

Shown showOnPseudoConsole(std::wstring commandLine, const std::string& last) {
  // The early returns below give this back with an empty text, which the caller's comparison of
  // the text then reports.
  Shown shown;
  HANDLE inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(&inputRead, &inputWrite, nullptr, 0)) return shown;
  if (!CreatePipe(&outputRead, &outputWrite, nullptr, 0)) return shown;
  HPCON console = nullptr;
  // Wide enough that no line of the program's wraps.
  if (FAILED(CreatePseudoConsole({400, 40}, inputRead, outputWrite, 0, &console))) return shown;

  SIZE_T size = 0;
  // This first call is only there to learn the size: with no list to fill it fails and sets
  // `size`. The second call, on a buffer of that size, does the work.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  // The attribute ties the new process to the pseudo console instead of the console of the test
  // run. It takes the handle itself as its value, not the handle's address.
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console, sizeof console,
                            nullptr, nullptr);
  STARTUPINFOEXW startup{};
  // The size of the extended structure, which goes with EXTENDED_STARTUPINFO_PRESENT below; that
  // flag is what makes Windows look at the attribute list.
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = list;
  PROCESS_INFORMATION process{};
  std::mutex mutex;
  std::condition_variable arrived;
  std::string received;
  // Reads alongside the program from before it starts. A pipe holds only so much, and if nobody
  // emptied it the console would stall, and the program with it.
  std::thread reader([&] {
    char buffer[4096];
    DWORD got = 0;
    // Ends when ReadFile fails, which happens once the last handle for writing to the pipe is
    // closed.
    while (ReadFile(outputRead, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      const std::lock_guard lock(mutex);
      received.append(buffer, got);
      arrived.notify_all();
    }
  });
  // CreateProcessW may write into the command line it is given, hence the function's own copy in
  // `commandLine`.
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                     EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                     &process)) {
    // Waits a minute at most. A program still running then gives the status STILL_ACTIVE (259), so
    // it cannot pass for one that ended with 0.
    WaitForSingleObject(process.hProcess, 60'000);
    GetExitCodeProcess(process.hProcess, &shown.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::unique_lock lock(mutex);
    // Waiting gives up the mutex, so the reader can go on appending; each arrival has the whole
    // text searched again, as `last` may come in pieces.
    arrived.wait_for(lock, std::chrono::minutes(1),
                     [&] { return received.find(last) != std::string::npos; });
  }
  // The order matters. Closing the console ends its writing, and closing this process's own
  // writing end leaves the pipe without a writer. Only then does the reader's loop end; joined any
  // earlier, it could wait for ever.
  ClosePseudoConsole(console);
  CloseHandle(outputWrite);
  reader.join();
  CloseHandle(outputRead);
  CloseHandle(inputRead);
  CloseHandle(inputWrite);
  DeleteProcThreadAttributeList(list);

  // Control sequences (CSI ... final byte, OSC ... BEL) and carriage returns out.
  const std::regex controls("\x1b\\[[0-9;?]*[ -/]*[@-~]|\x1b\\][^\x07]*\x07|\r");
  // The reader has been joined, so `received` can be used here without the mutex.
  shown.text = std::regex_replace(received, controls, "");
  return shown;
}

struct ConsoleCase {
  const char* name;
  const wchar_t* access;  // how the console is opened for the program (console_launcher)
};

void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

const ConsoleCase kConsoles[] = {
    {"a console window's own handles", L"read-write"},
    {"a console opened for writing alone, as a shell opens CON", L"write"},
};

class TessavirConvertConsole : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(TessavirConvertConsole, ShowsDutchAndNamesInAnyScriptAsWritten) {
  // No one-byte code page holds é, Ż and Cyrillic letters together, so text that went through one
  // on its way to the console would not come out as written.
  const Workbook book(testing::personWorkbook("s:Bediendé Żak Иван"));
  // The launcher is what gets started; it is given the kind of access, then the program and its
  // arguments. "gevonden." ends the last line expected, so once it has arrived the text is
  // complete.
  const Shown shown = showOnPseudoConsole(
      testing::commandLine(pathFromUtf8(TESSAVIR_CONSOLE_LAUNCHER).native(),
                           {GetParam().access, testing::convertProgram().native(), L"--check",
                            book.path().native()}),
      "gevonden.");
  // The exit status of the launcher, the process started on the console. A warning alone does not
  // make it fail.
  EXPECT_EQ(shown.status, 0u);
  EXPECT_EQ(shown.text,
            "waarschuwing: Cel D6 bevat \"Bediendé Żak Иван\" en niet precies \"Arbeider\" of "
            "\"Bediende\"; de persoon is aangegeven als bediende (EMPLOYEE).\n"
            "1 persoon: 0 arbeiders, 1 bediende\n"
            "0 fouten en 1 waarschuwing gevonden.\n");
}

INSTANTIATE_TEST_SUITE_P(Cli, TessavirConvertConsole, ::testing::ValuesIn(kConsoles),
                         [](const auto& info) { return testing::caseName(info); });

// --- The program itself ---

TEST(TessavirConvertProgram, CarriesItsManifest) {
  // Maps the program as data, to read its resources without running any of its code.
  const HMODULE program = LoadLibraryExW(testing::convertProgram().c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr) << GetLastError();
  const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr) << "no manifest (resource 1 of type RT_MANIFEST)";
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
  // A resource has no terminating zero, so its length comes from SizeofResource. The copy must be
  // made before FreeLibrary takes the mapped bytes away.
  const std::string manifest(bytes, SizeofResource(program, found));
  FreeLibrary(program);
  // With this setting the process's ANSI code page is UTF-8, so narrow arguments and paths arrive
  // in UTF-8. The pattern leaves room for attributes such as a namespace in the tag.
  EXPECT_TRUE(
      std::regex_search(manifest, std::regex(R"(<activeCodePage[^>]*>UTF-8</activeCodePage>)")))
      << manifest;
  // One of the conditions for Windows to accept ordinary paths beyond the 260 characters of
  // MAX_PATH.
  EXPECT_TRUE(
      std::regex_search(manifest, std::regex(R"(<longPathAware[^>]*>true</longPathAware>)")))
      << manifest;
}

}  // namespace
}  // namespace tv
