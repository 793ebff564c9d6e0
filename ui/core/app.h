#pragma once

// The program's one road: the main window (or a workbook handed to the
// program), then the conversion run with the accepted workbook, then the
// run's ending. The same on every toolkit.

#include <filesystem>
#include <functional>
#include <vector>

#include "conversion/conversion_run.h"
#include "ui/core/run_ending.h"
#include "ui/core/window_front.h"

namespace tv {

// What the road needs from outside the window: the run (with its RunStamp
// taken when it starts, asking through `confirm` before it writes a pair with
// warnings), the success report's text and the pause after a refusal. The
// entry passes the core's runConversion and successMessage and a real sleep;
// tests pass fakes.
struct AppCalls {
  std::function<RunOutcome(const std::filesystem::path& workbook, const ConfirmWarnings& confirm)>
      runConversion;
  std::function<Message(const RunOutcome&)> successMessage;
  Pause pause;
};

// The calls of the program itself: the conversion core's runConversion with
// the RunStamp taken as the run starts, its successMessage, and a real sleep.
AppCalls programCalls();

// Shows the main window until a workbook is accepted or the user leaves;
// `given` are the files handed to the program at its start (MainWindowFlow).
// When the user leaves, returns kExitLeft with nothing converted. Otherwise
// the window is destroyed first (or never shown, for a workbook given and
// accepted), then the run converts the accepted workbook, asking the user
// (warningsQuestion, on a hidden owner) before it writes a pair with
// warnings, and its ending (ui/core/run_ending.h) gives the exit status.
int runApp(WindowFront& front, const AppCalls& calls,
           std::vector<std::filesystem::path> given = {});

}  // namespace tv
