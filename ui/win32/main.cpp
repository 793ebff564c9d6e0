// tessavir.exe: the window on Windows. Choose a workbook, get the Dimona file
// pair beside it.
//   tessavir.exe [WORKBOOK]   the window; a workbook given counts as chosen in it
//   tessavir.exe --version    "tessavir <version>" on standard output, if any

#include <windows.h>
// shellapi.h and objbase.h need windows.h first.
#include <objbase.h>
#include <shellapi.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/wide_text.h"
#include "ui/core/app.h"
#include "ui/core/window_program.h"
#include "ui/win32/win32_front.h"

namespace {

// The arguments after the program's name, in UTF-16 as the system holds them.
std::vector<std::filesystem::path> commandLineArguments() {
  std::vector<std::filesystem::path> arguments;
  int count = 0;
  wchar_t** values = CommandLineToArgvW(GetCommandLineW(), &count);
  if (values == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(values[i]);
  LocalFree(values);
  return arguments;
}

// A program without a console writes where its standard output was sent, if
// anywhere.
void printLine(std::string_view line) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void reportUnexpected(const tv::Message& failure) {
  const std::wstring text = tv::wideFromUtf8(failure.text);
  const std::wstring title = tv::wideFromUtf8(failure.title);
  MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// COM on this thread for the file dialog and the logo's decoding, as long as
// the program runs.
class ComApartment {
 public:
  ComApartment()
      : ready_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (ready_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool ready_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The language: TESSAVIR_TAAL's, else the user's display language.
  return tv::runWindowProgram(
      {
          .version = TESSAVIR_VERSION,
          .arguments = commandLineArguments,
          .print = printLine,
          .withFront =
              [instance](const std::function<int(tv::WindowFront&)>& run) {
                const ComApartment com;
                tv::Win32Front front(instance);
                return run(front);
              },
          .reportUnexpected = reportUnexpected,
      },
      tv::programCalls());
}
