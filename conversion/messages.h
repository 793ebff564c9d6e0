#pragma once

// Every Dutch text the conversion shows, in one table (messages.cpp), shared
// by the window and tessavir-convert.

#include <string>
#include <string_view>
#include <system_error>

#include "conversion/refusal.h"

namespace tv {

// A text for the user, Dutch, with its title.
struct Message {
  std::string title;
  std::string text;
};

// The box for a refused workbook. Every refusal has the title
// "Fout in Excel bestand " (with its trailing blank). An unreadable
// workbook's text has the reason, in Dutch, on its second line.
Message refusalMessage(const Refusal& refusal);

// Why output could not be written, as far as the user can act on it.
enum class WriteFailure {
  kOther,
  kNoPermission,
  kDiskFull,
  kReadOnly,        // the file system is mounted read-only
  kFolderInTheWay,  // a folder has the file's name
};

WriteFailure writeFailureOf(const std::error_code& code);

// The box for output that could not be written: the bare name of the file
// that failed and the reason; `systemReason` (the system's own words) where
// there is no Dutch one.
Message writeFailureMessage(std::string_view fileName, WriteFailure why,
                            std::string_view systemReason);

// The box after success, listing both bare names.
Message batchFilesCreatedMessage(std::string_view dataFileName, std::string_view goFileName);

}  // namespace tv
