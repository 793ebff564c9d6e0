#pragma once

// The whole conversion: one workbook in, the file pair beside it.
// The run never ends the process, sleeps or shows anything; its callers (the
// window and tessavir-convert) map the outcome to boxes, output and exit status.

#include <filesystem>
#include <string>

#include "conversion/messages.h"
#include "conversion/run_stamp.h"

namespace tv {

struct RunOutcome {
  enum class Kind {
    kSuccess,      // both files written (or, in a dry run, would be)
    kRefused,      // the workbook's content or form was refused; nothing written
    kWriteFailed,  // the output could not be written; nothing left behind
  };
  Kind kind = Kind::kRefused;
  std::string dataFileName;  // kSuccess: the data file's bare name
  std::string goFileName;    // kSuccess: the go file's bare name
  Message message;           // kRefused, kWriteFailed: what to show
  // The account in English of the failure `message` tells in Dutch: the
  // reader's for an unreadable workbook, the system's for a write failure
  // whose reason `message` gives in other words. Empty otherwise.
  std::string detail;
};

struct RunOptions {
  bool dryRun = false;  // the whole run except writing
};

// Converts the workbook at `workbook`, writing the pair into its folder, with
// `stamp` as the run's instant.
RunOutcome runConversion(const std::filesystem::path& workbook, const RunStamp& stamp,
                         const RunOptions& options = {});

// The success report's box: title "Dimona bestanden aangemaakt" and the list of
// both names. REQUIRES: outcome.kind == kSuccess.
Message successMessage(const RunOutcome& outcome);

}  // namespace tv
