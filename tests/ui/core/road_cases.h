#pragma once

// The run's three endings as the road through the window meets them, for the
// tests of the road on every front-end: the outcome the run gives, the box the
// user then sees (the success report stands in as "data|go"), the exit status
// and how many pauses come after the box.

#include <cstddef>
#include <ostream>

#include "conversion/conversion_run.h"

namespace tv::testing {

struct RoadCase {
  const char* name;
  RunOutcome outcome;
  const char* endingTitle;
  const char* endingText;
  int exitStatus;
  std::size_t pauses;
};

inline std::ostream& operator<<(std::ostream& out, const RoadCase& c) { return out << c.name; }

// What a run that found `outcome` gives, asking `confirm` as the core's run
// asks: a pair with warnings is written only when the answer is yes.
inline RunOutcome askedAsTheRunAsks(RunOutcome outcome, const ConfirmWarnings& confirm) {
  if (outcome.kind == RunOutcome::Kind::kSuccess && outcome.waarschuwingen > 0 &&
      !confirm(outcome)) {
    outcome.kind = RunOutcome::Kind::kDeclined;
  }
  return outcome;
}

// A success whose pair carries two warnings, one of them with a detail line.
inline RunOutcome successWithWarnings() {
  RunOutcome outcome;
  outcome.kind = RunOutcome::Kind::kSuccess;
  outcome.dataFileName = "FI.DIMN.X.20240903.00001.T.1.1";
  outcome.goFileName = "GO.DIMN.X.20240903.00001.T.1";
  outcome.waarschuwingen = 2;
  outcome.problems = {{Problem::Kind::kWaarschuwing, "Cel A7 klopt niet."},
                      {Problem::Kind::kWaarschuwing, "Lijn 8: dubbel.", {"uitleg"}}};
  return outcome;
}

// The question the window asks about successWithWarnings().
inline constexpr const char* kWarningsQuestionText =
    "Let op:\nCel A7 klopt niet.\nLijn 8: dubbel.\n  uitleg\n\nToch aanmaken?";

// The success report the road's tests hand the window: both names, "|" between.
inline Message roadSuccessMessage(const RunOutcome& o) {
  return {"Dimona bestanden aangemaakt", o.dataFileName + "|" + o.goFileName};
}

inline const RoadCase kRoadCases[] = {
    {"Success",
     {RunOutcome::Kind::kSuccess,
      "FI.DIMN.X.20240903.00001.T.1.1",
      "GO.DIMN.X.20240903.00001.T.1",
      {}},
     "Dimona bestanden aangemaakt",
     "FI.DIMN.X.20240903.00001.T.1.1|GO.DIMN.X.20240903.00001.T.1",
     1,
     0},
    {"Refused",
     {RunOutcome::Kind::kRefused, "", "", {"Fout in Excel bestand ", "Rij 2 is onvolledig"}},
     "Fout in Excel bestand ",
     "Rij 2 is onvolledig",
     0,
     1},
    {"WriteFailed",
     {RunOutcome::Kind::kWriteFailed, "", "", {"Bestand niet geschreven", "Schijf vol"}},
     "Bestand niet geschreven",
     "Schijf vol",
     2,
     0},
};

}  // namespace tv::testing
