// On Windows the command line is taken in UTF-16 from the system, whatever
// code page the C library would convert it through.

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "base/wide_text.h"
#include "cli/platform/command_line.h"

namespace tv::cli {

std::vector<std::string> commandLineArguments(int, char**) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  if (arguments == nullptr) return out;
  for (int i = 1; i < count; ++i) out.push_back(utf8FromWide(arguments[i]));
  LocalFree(arguments);
  return out;
}

}  // namespace tv::cli
