#pragma once

// The program's one road: the main window, then the conversion run with the
// accepted workbook, then the run's ending.

#include <filesystem>
#include <functional>

#include "conversion/conversion_run.h"
#include "ui/dialogs.h"
#include "ui/run_ending.h"

namespace tv {

// What the road needs from outside the window: the run (with its RunStamp
// taken when it starts), the success report's text and the pause after a
// refusal. The entry passes the core's runConversion and successMessage and a
// real sleep; tests pass fakes.
struct AppCalls {
  std::function<RunOutcome(const std::filesystem::path&)> runConversion;
  std::function<Message(const RunOutcome&)> successMessage;
  Pause pause;
};

// Shows the main window; when the user leaves, returns kExitLeft with nothing
// converted. Otherwise the window is destroyed first, then the run converts the
// accepted workbook and its ending (ui/run_ending.h) gives the exit status.
// REQUIRES: a QApplication exists.
int runApp(Dialogs& dialogs, const AppCalls& calls);

}  // namespace tv
