#pragma once

// Starting programs on Windows, in the tests' Windows helpers.

#include <windows.h>

#include <string>
#include <vector>

namespace tv::testing {

// `argument` quoted so that a program's start-up code (CommandLineToArgvW,
// the C library's) reads it back as one argument, unchanged.
inline std::wstring quotedArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');  // before the closing quote
  return out + L"\"";
}

// The command line that starts `program` with `arguments`.
inline std::wstring commandLine(const std::wstring& program,
                                const std::vector<std::wstring>& arguments) {
  std::wstring line = quotedArgument(program);
  for (const std::wstring& argument : arguments) line += L" " + quotedArgument(argument);
  return line;
}

// Runs `commandLine` (the program first) with `output` and `error` as its
// standard output and error (inheritable handles), in `folder` (nullptr: this
// process's), and waits for its end. Its exit status, or -1 when it could not
// be started.
inline int runWithHandles(const std::wstring& program, std::wstring commandLine, HANDLE output,
                          HANDLE error, const wchar_t* folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      folder, &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  const bool known = GetExitCodeProcess(process.hProcess, &status) != 0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return known ? static_cast<int>(status) : -1;
}

}  // namespace tv::testing
