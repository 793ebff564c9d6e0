/*
 * Runs a program on Windows with its output caught in two files. The child inherits this process's
 * environment, so EnvironmentFor changes that for the length of the call and then puts it back.
 * The two output files are opened with inheritable handles, passed to runWithHandles, closed, and
 * read back as bytes.
 */
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8_path.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/windows_process.h"

namespace tv::testing {
namespace {

// A file for the child's output, its handle inherited.
HANDLE inheritedFile(const std::filesystem::path& path) {
  // TRUE makes the handle inheritable; without it the child could not write to the file.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Sets the environment of this process for the child to inherit, and sets it
// back as it was when it goes.
class EnvironmentFor {
 public:
  explicit EnvironmentFor(const Environment& environment) {
    for (const auto& [name, value] : environment) {
      const std::wstring wideName = pathFromUtf8(name).native();
      // With no buffer the call returns the size including the final null: 4 for "abc", 1 for a
      // variable set to nothing, 0 for one that is not set.
      const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
      std::optional<std::wstring> before;
      if (size > 0) {
        before.emplace(size, L'\0');
        // The second call returns the length without the null, so "abc" shrinks from 4 to 3
        // characters.
        before->resize(GetEnvironmentVariableW(wideName.c_str(), before->data(), size));
      }
      // Saved before the change below, or the old value would be lost.
      saved_.emplace_back(wideName, std::move(before));
      SetEnvironmentVariableW(wideName.c_str(),
                              value.empty() ? nullptr : pathFromUtf8(value).native().c_str());
    }
  }
  ~EnvironmentFor() {
    for (const auto& [name, before] : saved_) {
      // A null pointer removes the variable, so one that was not set before is unset again.
      SetEnvironmentVariableW(name.c_str(), before ? before->c_str() : nullptr);
    }
  }
  // A copy would put the old values back a second time, perhaps in the middle of another run.
  EnvironmentFor(const EnvironmentFor&) = delete;
  EnvironmentFor& operator=(const EnvironmentFor&) = delete;

 private:
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::filesystem::path& scratch,
                      const Environment& environment) {
  // Lives until the function returns, so the child starts with these values. The change is
  // process-wide, so other threads see it as well.
  const EnvironmentFor environmentFor(environment);
  const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
  std::vector<std::wstring> wide;
  for (const std::string& argument : arguments) wide.push_back(pathFromUtf8(argument).native());
  const std::wstring line = commandLine(program.native(), wide);

  ProgramRun ran;
  const HANDLE outFile = inheritedFile(out);
  const HANDLE errFile = inheritedFile(err);
  // If either file could not be opened the program is not started, and status stays -1.
  if (outFile != INVALID_HANDLE_VALUE && errFile != INVALID_HANDLE_VALUE) {
    ran.status = runWithHandles(program.native(), line, outFile, errFile, folder.c_str());
  }
  // Each handle is closed on its own, since one may be open when the other failed.
  if (outFile != INVALID_HANDLE_VALUE) CloseHandle(outFile);
  if (errFile != INVALID_HANDLE_VALUE) CloseHandle(errFile);
  ran.out = readBytes(out);
  ran.err = readBytes(err);
  return ran;
}

}  // namespace tv::testing
