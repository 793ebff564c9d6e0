/*
 * Ends a run in two steps: runEnding picks the box, pause and exit status for an outcome, and
 * endRun carries them out.
 */
#include "ui/run_ending.h"

#include <QString>

namespace tv {

RunEnding runEnding(const RunOutcome& outcome,
                    const std::function<Message(const RunOutcome&)>& successMessage) {
  using namespace std::chrono_literals;
  switch (outcome.kind) {
    case RunOutcome::Kind::kSuccess:
      // successMessage is called for a success alone; the other kinds show the outcome's own
      // message.
      return {successMessage(outcome), 0ms, kExitConverted};
    case RunOutcome::Kind::kRefused:
      return {outcome.message, 2000ms, kExitRefused};
    case RunOutcome::Kind::kWriteFailed:
      return {outcome.message, 0ms, kExitWriteFailed};
  }
  return {outcome.message, 0ms, kExitWriteFailed};  // not reached: every kind is listed
}

int endRun(const RunEnding& ending, Dialogs& dialogs, const Pause& pause) {
  QWidget owner;  // a top-level window, never shown
  owner.hide();
  dialogs.inform(&owner, QString::fromStdString(ending.box.title),
                 QString::fromStdString(ending.box.text));
  // Waits after the box is confirmed: 2000 ms for a refusal, while the 0 ms endings skip the call.
  if (ending.pauseAfterBox.count() > 0) pause(ending.pauseAfterBox);
  return ending.exitStatus;
}

}  // namespace tv
