#pragma once

// The whole conversion: one workbook in, the file pair beside it.
// The run never ends the process, sleeps or shows anything; its callers (the
// window and tessavir-convert) map the outcome to boxes, output and exit status.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "conversion/messages.h"
#include "conversion/run_stamp.h"

namespace tv {

// How many problems an outcome lists at most; they are all counted.
inline constexpr std::size_t kProblemsListed = 1000;

struct RunOutcome {
  enum class Kind {
    kSuccess,      // both files written (or, in a dry run, would be)
    kRefused,      // the workbook's content or form was refused; nothing written
    kWriteFailed,  // the output could not be written; nothing left behind
    kDeclined,     // the run found warnings and RunOptions::confirmWarnings
                   // answered not to write: nothing written, no number used
  };
  Kind kind = Kind::kRefused;
  std::string dataFileName;  // kSuccess: the data file's bare name
  std::string goFileName;    // kSuccess: the go file's bare name
  // kRefused: the box of the first fout (empty when only warnings refused,
  // under RunOptions::strict); kWriteFailed: the failure's box.
  Message message;
  // The account in English of the failure `message` tells in Dutch: the
  // reader's for an unreadable workbook, the system's for a write failure
  // whose reason `message` gives in other words. Empty otherwise.
  std::string detail = {};
  // Every problem found besides the one `message` shows, in sheet order: row
  // 2's first, then the person rows', then those known after the walk. At
  // most kProblemsListed.
  std::vector<Problem> problems = {};
  std::size_t problemsNotListed = 0;  // found beyond kProblemsListed
  std::size_t fouten = 0;             // all fouten found, `message`'s included
  std::size_t waarschuwingen = 0;     // all waarschuwingen found
  // kSuccess: when the data file of F2's number existed and the run took the
  // next free number, the note that says so (sequenceMovedText); else empty.
  // Information, not a problem: RunOptions::strict does not refuse for it.
  std::string sequenceMoved = {};
  // The persons declared (in a dry run, or when declined: that would be),
  // and how many of them as workers; the others are declared as employees.
  std::size_t personen = 0;
  std::size_t arbeiders = 0;
  // Information, not problems, one line each: the earlier data files that
  // could not be read to look for persons declared twice.
  std::vector<std::string> notes = {};
};

// Asked whether to write a pair that carries warnings; `found` is the
// outcome so far: its problems (warnings only), counts and notes.
using ConfirmWarnings = std::function<bool(const RunOutcome& found)>;

struct RunOptions {
  bool dryRun = false;  // the whole run except writing
  bool strict = false;  // a warning refuses the workbook too
  // Called with every problem as it is found, in sheet order, all of them.
  std::function<void(const Problem&)> onProblem = {};
  // Asked once the whole workbook is read and checked, when the pair would
  // be written and the run found warnings; never in a dry run, never when
  // the run refuses. True writes the pair; false ends the run kDeclined.
  // Empty: the pair is written.
  ConfirmWarnings confirmWarnings = {};
};

// Converts the workbook at `workbook`, writing the pair into its folder, with
// `stamp` as the run's instant. The whole workbook is read and checked even
// when something refuses it, so that every problem is found at once.
RunOutcome runConversion(const std::filesystem::path& workbook, const RunStamp& stamp,
                         const RunOptions& options = {});

// The success report's box: title "Dimona bestanden aangemaakt" and the list of
// both names, then, after an empty line, how many persons were declared
// (personCountText), the note that the number moved on, when it did, and the
// outcome's notes, each on a line of its own. REQUIRES: outcome.kind == kSuccess.
Message successMessage(const RunOutcome& outcome);

}  // namespace tv
