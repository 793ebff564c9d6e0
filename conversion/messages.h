#pragma once

// Every Dutch text the conversion shows, in one table (messages.cpp), shared
// by the window and tessavir-convert.

#include <string>
#include <string_view>

#include "conversion/refusal.h"

namespace tv {

// A text for the user, Dutch, with its title.
struct Message {
  std::string title;
  std::string text;
};

// The box for a refused workbook. Every refusal has the title
// "Fout in Excel bestand " (with its trailing blank).
Message refusalMessage(const Refusal& refusal);

// The box for output that could not be written: the bare name of the file
// that failed and the system's reason.
Message writeFailureMessage(std::string_view fileName, std::string_view reason);

// The box after success, listing both bare names.
Message batchFilesCreatedMessage(std::string_view dataFileName, std::string_view goFileName);

}  // namespace tv
