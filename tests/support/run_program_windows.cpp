#include <windows.h>

#include "base/utf8_path.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/windows_process.h"

namespace tv::testing {
namespace {

// A file for the child's output, its handle inherited.
HANDLE inheritedFile(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::filesystem::path& scratch) {
  const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
  std::vector<std::wstring> wide;
  for (const std::string& argument : arguments) wide.push_back(pathFromUtf8(argument).native());
  const std::wstring line = commandLine(program.native(), wide);

  ProgramRun ran;
  const HANDLE outFile = inheritedFile(out);
  const HANDLE errFile = inheritedFile(err);
  if (outFile != INVALID_HANDLE_VALUE && errFile != INVALID_HANDLE_VALUE) {
    ran.status = runWithHandles(program.native(), line, outFile, errFile, folder.c_str());
  }
  if (outFile != INVALID_HANDLE_VALUE) CloseHandle(outFile);
  if (errFile != INVALID_HANDLE_VALUE) CloseHandle(errFile);
  ran.out = readBytes(out);
  ran.err = readBytes(err);
  return ran;
}

}  // namespace tv::testing
