#include "ui/core/app.h"

#include <utility>

#include "ui/core/main_window_flow.h"

namespace tv {

int runApp(WindowFront& front, const AppCalls& calls, std::vector<std::filesystem::path> given) {
  MainWindowFlow flow(front, std::move(given));
  if (!flow.gone()) front.runMainWindow(flow);
  if (!flow.filename()) return kExitLeft;
  const RunOutcome outcome = calls.runConversion(*flow.filename());
  return endRun(runEnding(outcome, calls.successMessage), front, calls.pause);
}

}  // namespace tv
