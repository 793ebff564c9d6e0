// On Windows the command line is taken in UTF-16 from the system, whatever
// code page the C library would convert it through.

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "cli/platform/command_line.h"

namespace tv::cli {
namespace {

std::string utf8Of(const wchar_t* text) {
  const int length = lstrlenW(text);
  if (length == 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

std::vector<std::string> commandLineArguments(int, char**) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  if (arguments == nullptr) return out;
  for (int i = 1; i < count; ++i) out.push_back(utf8Of(arguments[i]));
  LocalFree(arguments);
  return out;
}

}  // namespace tv::cli
