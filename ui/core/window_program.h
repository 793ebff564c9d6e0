#pragma once

// The window program from its start to its exit status, the same on every
// toolkit: the language chosen, the arguments read, the version printed or
// the window's road (runApp) run, and a failure nothing foresaw told. Each
// toolkit's main() gives the steps that are its own (WindowProgram).

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "conversion/messages.h"
#include "ui/core/app.h"
#include "ui/core/window_front.h"

namespace tv {

// What a toolkit's main() gives the program's road.
struct WindowProgram {
  // The program's version, as "tessavir --version" prints it after the name.
  std::string_view version;
  // The arguments after the program's name, as the system gave them; asked
  // again once the toolkit has started, as it may take its own out of them.
  std::function<std::vector<std::filesystem::path>()> arguments;
  // Writes `line` (ending in a line break) where standard output goes, if
  // anywhere.
  std::function<void(std::string_view line)> print;
  // Starts the toolkit, makes its front-end, and returns what `run` returns
  // with it, the toolkit and front-end alive until then.
  std::function<int(const std::function<int(WindowFront& front)>& run)> withFront;
  // Tells the user of a failure nothing foresaw: `failure` has the title
  // "Onverwachte fout" and the text "Onverwachte fout in het programma: "
  // with what was known of it.
  std::function<void(const Message& failure)> reportUnexpected;
};

// Uses the language requested (TESSAVIR_TAAL, else the system's). "--version"
// alone prints "tessavir <version>" and returns 0, before any window or
// display is needed; otherwise the toolkit is started and runApp runs with
// `calls` and the files given. Whatever that throws is reported, and the
// status is kExitUnexpected.
int runWindowProgram(const WindowProgram& program, const AppCalls& calls);

}  // namespace tv
