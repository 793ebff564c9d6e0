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
//
// The lists stand after an empty line, at most 10 problems, each with its
// details indented under it, then "… en N andere" when there are more.
//
// Leaving the main window without a choice ends with exit status 0.

#include <chrono>
#include <functional>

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
  Message box;
  std::chrono::milliseconds pauseAfterBox{0};
  int exitStatus = kExitLeft;
};

// The ending of `outcome`; `successMessage` gives the success report's box.
RunEnding runEnding(const RunOutcome& outcome,
                    const std::function<Message(const RunOutcome&)>& successMessage);

using Pause = std::function<void(std::chrono::milliseconds)>;

// Shows the ending's box, owned by a fresh top-level window that is never
// shown, waits for the user's OK, pauses as the ending says (through `pause`)
// and returns the exit status.
int endRun(const RunEnding& ending, WindowFront& front, const Pause& pause);

}  // namespace tv
