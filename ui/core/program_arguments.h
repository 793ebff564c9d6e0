#pragma once

// What the window program is asked when it starts: its version, or the
// window, with the files handed to it (none from the desktop's menu; one from
// "Open with" or a drop on the program's icon).

#include <filesystem>
#include <string_view>
#include <vector>

namespace tv {

inline constexpr std::string_view kVersionOption = "--version";

struct ProgramRequest {
  bool version = false;                          // print "tessavir <version>" and end with status 0
  std::vector<std::filesystem::path> workbooks;  // each argument, as given
};

// `arguments` are the program's arguments after its name. "--version" alone
// asks for the version; anything else is the files handed to the window.
ProgramRequest readProgramArguments(std::vector<std::filesystem::path> arguments);

}  // namespace tv
