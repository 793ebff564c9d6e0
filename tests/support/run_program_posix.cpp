/*
 * Runs a program in a forked child with its output sent to two files, waits for it, and reads the
 * files back.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"

namespace tv::testing {

ProgramRun runProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::filesystem::path& scratch,
                      const Environment& environment) {
  const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
  // These pointers borrow from program and arguments, which outlive the call to execv.
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The files are opened before chdir, so a relative scratch path still means the test's own
    // folder.
    if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0 ||
        chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    for (const auto& [name, value] : environment) {
      // Both functions return nonzero on failure. Only the child's environment changes.
      if (value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1)) {
        _exit(127);
      }
    }
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
    // test.
    _exit(127);
  }
  ProgramRun ran;
  int status = 0;
  // A child ended by a signal did not exit, so status stays -1.
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    ran.status = WEXITSTATUS(status);
  }
  ran.out = readBytes(out);
  ran.err = readBytes(err);
  return ran;
}

}  // namespace tv::testing
