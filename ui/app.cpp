/*
 * Takes a workbook from the main window, converts it and returns the ending's exit status; without
 * a workbook nothing is converted.
 */
#include "ui/app.h"

#include <optional>

#include "ui/main_window.h"

namespace tv {

int runApp(Dialogs& dialogs, const AppCalls& calls) {
  const std::optional<std::filesystem::path> workbook = showMainWindow(dialogs);
  if (!workbook) return kExitLeft;
  const RunOutcome outcome = calls.runConversion(*workbook);
  return endRun(runEnding(outcome, calls.successMessage), dialogs, calls.pause);
}

}  // namespace tv
