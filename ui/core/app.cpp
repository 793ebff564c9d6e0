/*
 * Leads from the main window to the exit status. MainWindowFlow decides on a workbook, the calls
 * convert it, and endRun reports the outcome through the same front.
 */
#include "ui/core/app.h"

#include <chrono>
#include <thread>
#include <utility>

#include "conversion/run_stamp.h"
#include "ui/core/main_window_flow.h"

namespace tv {

AppCalls programCalls() {
  return {
      .runConversion =
          [](const std::filesystem::path& workbook, const ConfirmWarnings& confirm) {
            // Taken inside the lambda, so the stamp dates from the run and not from
            // programCalls().
            return runConversion(workbook, takeRunStamp(), {.confirmWarnings = confirm});
          },
      .successMessage = [](const RunOutcome& outcome) { return successMessage(outcome); },
      .pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); },
  };
}

int runApp(WindowFront& front, const AppCalls& calls, std::vector<std::filesystem::path> given) {
  MainWindowFlow flow(front, std::move(given));
  // The flow may be finished from its constructor, when a workbook given at the start was
  // accepted.
  if (!flow.gone()) front.runMainWindow(flow);
  if (!flow.filename()) return kExitLeft;
  const RunOutcome outcome =
      calls.runConversion(*flow.filename(), [&front](const RunOutcome& found) {
        return front.ask(BoxOwner::kHiddenWindow, warningsQuestion(found));
      });
  return endRun(runEnding(outcome, calls.successMessage), front, calls.pause);
}

}  // namespace tv
