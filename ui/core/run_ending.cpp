/*
 * Turns a run's outcome into a box, a pause and an exit status, and carries that ending out.
 * runEnding only decides and shows nothing; endRun acts on the result through the front and the
 * pause callback it is given. The success box, the refusal box and the question before writing
 * share withProblems for their lists, so all three cut off at the same length.
 */
#include "ui/core/run_ending.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ui/core/window_texts.h"

namespace tv {
namespace {

// Adds to `box`, after an empty line, `heading` (in the language in use) and
// the outcome's problems, at
// most texts::kProblemLines of them, each with its details indented under it,
// then how many more there are. Nothing when there are none.
Message withProblems(Message box, std::string_view heading, const RunOutcome& outcome) {
  if (outcome.problems.empty()) return box;
  // A box that starts without text, as the one for the question does, gets its heading on the
  // first line.
  if (!box.text.empty()) box.text += "\n\n";
  box.text += tr(heading);
  const std::size_t lines = std::min(outcome.problems.size(), texts::kProblemLines);
  for (std::size_t i = 0; i < lines; ++i) {
    box.text += '\n';
    box.text += outcome.problems[i].text;
    for (const std::string& detail : outcome.problems[i].details) {
      box.text += '\n';
      box.text += texts::kDetailIndent;
      box.text += detail;
    }
  }
  // Adds the problems cut off here to those the outcome only counted: 13 problems and 2 not listed
  // give 10 shown and 3 + 2 = 5 more. `lines` is at most the size, so the subtraction cannot wrap
  // below zero.
  const std::size_t more = outcome.problems.size() - lines + outcome.problemsNotListed;
  if (more > 0) {
    box.text += '\n';
    box.text += texts::moreProblemsText(more);
  }
  return box;
}

}  // namespace

RunEnding runEnding(const RunOutcome& outcome,
                    const std::function<Message(const RunOutcome&)>& successMessage) {
  using namespace std::chrono_literals;
  switch (outcome.kind) {
    case RunOutcome::Kind::kSuccess:
      return {withProblems(successMessage(outcome), texts::kWarningsHeading, outcome), 0ms,
              kExitConverted};
    case RunOutcome::Kind::kRefused:
      return {withProblems(outcome.message, texts::kFurtherProblemsHeading, outcome), 2000ms,
              kExitRefused};
    case RunOutcome::Kind::kWriteFailed:
      // Problems the outcome may hold are left out here; only the failure's own message is shown.
      return {outcome.message, 0ms, kExitWriteFailed};
    case RunOutcome::Kind::kDeclined:
      return {std::nullopt, 2000ms, kExitRefused};
  }
  return {outcome.message, 0ms, kExitWriteFailed};  // not reached: every kind is listed
}

Question warningsQuestion(const RunOutcome& found) {
  Message box = withProblems({std::string(tr(texts::kWarningsQuestionTitle)), {}},
                             texts::kWarningsHeading, found);
  for (std::size_t i = 0; i < found.notes.size(); ++i) {
    // An empty line sets the first note off from the warnings; later notes follow line by line.
    box.text += i == 0 ? "\n\n" : "\n";
    box.text += found.notes[i];
  }
  box.text += "\n\n";
  box.text += tr(texts::kWarningsQuestion);
  return {std::move(box.title), std::move(box.text), std::string(tr(texts::kCreateButton)),
          std::string(tr(texts::kDontCreateButton))};
}

int answersExitStatus(const AnswersOutcome& outcome) {
  switch (outcome.kind) {
    case AnswersOutcome::Kind::kAccepted:
      return kExitAnswersAccepted;
    case AnswersOutcome::Kind::kNotAccepted:
      return kExitAnswersNotAccepted;
    case AnswersOutcome::Kind::kFailed:
      return kExitAnswersFailed;
  }
  return kExitAnswersFailed;  // not reached: every kind is listed
}

int endRun(const RunEnding& ending, WindowFront& front, const Pause& pause) {
  if (ending.box) front.inform(BoxOwner::kHiddenWindow, *ending.box);
  // With a pause of zero the callback is not called at all.
  if (ending.pauseAfterBox.count() > 0) pause(ending.pauseAfterBox);
  return ending.exitStatus;
}

}  // namespace tv
