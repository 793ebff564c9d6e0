#pragma once

// How the program ends after the conversion run: the box that reports the
// outcome, the pause after it and the exit status.
//
//   outcome        box                          pause   exit status
//   success        successMessage(outcome)      none    1
//                  then "Let op:" and the warnings
//   refused        the first refusal's message  2 s     0
//                  then "Ook gevonden:" and the further problems
//   write failed   the failure's message        none    2
//   declined       none: the question was it    2 s     0
//
// The lists stand after an empty line, at most 10 problems, each with its
// details indented under it, then "… en N andere" when there are more.
//
// Leaving the main window without a choice ends with exit status 0.
//
// Before a pair with warnings is written, the run asks (warningsQuestion):
// "Aanmaken" writes it and the run ends as a success; "Niet aanmaken" writes
// nothing and the run ends declined.

#include <chrono>
#include <functional>
#include <optional>

#include "conversion/conversion_run.h"
#include "ui/core/window_front.h"

namespace tv {

inline constexpr int kExitLeft = 0;
inline constexpr int kExitConverted = 1;
inline constexpr int kExitRefused = 0;
inline constexpr int kExitWriteFailed = 2;
// Something unforeseen stopped the program.
inline constexpr int kExitUnexpected = 3;

struct RunEnding {
  std::optional<Message> box;  // none after a declined run
  std::chrono::milliseconds pauseAfterBox{0};
  int exitStatus = kExitLeft;
};

// The ending of `outcome`; `successMessage` gives the success report's box.
RunEnding runEnding(const RunOutcome& outcome,
                    const std::function<Message(const RunOutcome&)>& successMessage);

// The question asked before a pair with warnings is written: title
// "Waarschuwingen in Excel bestand", the warnings of `found` listed under
// "Let op:" as the success box lists them, the outcome's notes, then "Toch
// aanmaken?"; the buttons "Aanmaken" and "Niet aanmaken".
Question warningsQuestion(const RunOutcome& found);

using Pause = std::function<void(std::chrono::milliseconds)>;

// Shows the ending's box, if it has one, owned by a fresh top-level window
// that is never shown, waits for the user's OK, pauses as the ending says
// (through `pause`) and returns the exit status.
int endRun(const RunEnding& ending, WindowFront& front, const Pause& pause);

}  // namespace tv
