// A test helper for Windows: runs a program with its standard output and
// error on the console this helper runs in, opened anew, and exits with the
// program's exit status (127 when it could not be started).
//
//   console_launcher ACCESS PROGRAM [ARGUMENT...]
//
// ACCESS is "read-write" (as a console's own standard handles are opened) or
// "write" (as a shell opens "CON" for "> CON").

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

#include "tests/support/windows_process.h"

int main() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr || count < 3) return 127;
  const DWORD access =
      std::wstring(argv[1]) == L"write" ? GENERIC_WRITE : GENERIC_READ | GENERIC_WRITE;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE console = CreateFileW(L"CONOUT$", access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return 127;

  const int status = tv::testing::runWithHandles(
      argv[2], tv::testing::commandLine(argv[2], std::vector<std::wstring>(argv + 3, argv + count)),
      console, console, nullptr);
  return status < 0 ? 127 : status;
}
