#pragma once

// The program's command line as UTF-8 text on every platform.

#include <string>
#include <vector>

namespace tv::cli {

// The arguments after the program's name, in UTF-8: on POSIX systems `argv`
// as given; on Windows the command line as the system holds it, in UTF-16,
// so names outside the system's code page arrive whole.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace tv::cli
