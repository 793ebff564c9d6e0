#pragma once

// Every text the conversion shows, in one table (messages.cpp), shared by
// the window and tessavir-convert: written in Dutch, told in the language in
// use (texts/texts.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/result.h"
#include "conversion/refusal.h"
#include "conversion/warning.h"

namespace tv {

// A text for the user, Dutch, with its title.
struct Message {
  std::string title;
  std::string text;
};

// One problem found in a workbook, as one line of a list.
struct Problem {
  enum class Kind {
    kFout,          // refuses the workbook: nothing is written
    kWaarschuwing,  // the files are written all the same
  };
  Kind kind = Kind::kFout;
  std::string text;  // one Dutch sentence naming the cell or the row
  // Further sentences that say where and what, one per line under `text`:
  // each empty cell of row 2, the single empty row and how to mend it.
  std::vector<std::string> details = {};

  friend bool operator==(const Problem&, const Problem&) = default;
};

// The box for a refused workbook. Every refusal has the title
// "Fout in Excel bestand " (with its trailing blank). The text's first line
// is the refusal's sentence; the problem's details follow, one per line. An
// unreadable workbook's text has the reason, in Dutch, on its second line.
Message refusalMessage(const Refusal& refusal);

// A refusal as a problem: the box's first line with its details; an
// unreadable workbook's reason in brackets on that line.
Problem refusalProblem(const Refusal& refusal);

Problem warningProblem(const Warning& warning);

// How a line of a list begins for a problem of `kind`: "fout: " or
// "waarschuwing: ".
std::string_view problemPrefix(Problem::Kind kind);

// The closing line of a list of problems: "2 fouten en 1 waarschuwing gevonden."
std::string problemCountText(std::size_t fouten, std::size_t waarschuwingen);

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
// that failed and the reason; where there is no Dutch one, `systemReason`
// (the system's own words) marked as technicalDetail().
Message writeFailureMessage(std::string_view fileName, WriteFailure why,
                            std::string_view systemReason);

// "technische details: " and `detail`: an account in the system's or the
// reader's own words, after the Dutch reason.
std::string technicalDetail(std::string_view detail);

// The box after success, listing both bare names.
Message batchFilesCreatedMessage(std::string_view dataFileName, std::string_view goFileName);

// How many persons a pair declares, and how many of them as workers (the
// others as employees): "12 personen: 7 arbeiders, 5 bedienden".
// REQUIRES: arbeiders <= personen.
std::string personCountText(std::size_t personen, std::size_t arbeiders);

// The notes, information rather than problems, that an earlier data file
// could not be read (`why`: the reader's kind of failure), or the workbook's
// folder could not be listed, to look for persons declared twice.
std::string unreadFileText(std::string_view fileName, Error::Kind why);
std::string unreadFolderText();

// The note, information rather than a problem, that the data file of F2's
// number existed and the run took the next free number: `used` the sequence
// text taken, `firstTaken` to `lastTaken` those passed over.
// "Volgnummer 00002 gebruikt: een bestand met volgnummer 00001 bestond al."
std::string sequenceMovedText(std::string_view used, std::string_view firstTaken,
                              std::string_view lastTaken);

}  // namespace tv
