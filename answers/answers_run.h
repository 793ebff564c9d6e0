#pragma once

// Reading the channel's answers: the acknowledgements and notifications
// given (or found in the folders given), each notification's results
// written into its results workbook beside it, and what to tell the user.
// The run never ends the process or shows anything; the window and
// tessavir-answers map its outcome to a box, output and an exit status.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "answers/xml_file.h"
#include "conversion/batch_files.h"
#include "conversion/messages.h"

namespace tv {

struct AnswersRequest {
  // Answer files and folders, in the order given. A folder stands for every
  // answer directly in it (by its root element, ACRF or NOTIFICATION), in
  // the order of their names; a file named FS.… or GO.… (the answers'
  // companions) is passed over without a word.
  std::vector<std::filesystem::path> files;
  // The workbook the data files were made from, for the rows and names; at
  // most one is read (two are a failure).
  std::vector<std::filesystem::path> workbooks;
};

// The request of paths given together, as dropped on the window or opened
// with it: a path ending in ".xlsx" (in any case) is a workbook, unless its
// name begins with "FO." (a results workbook, passed over); every other path
// is an answer or a folder.
AnswersRequest answersRequestFrom(const std::vector<std::filesystem::path>& paths);

// Whether `path` is one of the channel's answers, by its root element (read
// up to it), or a folder, which stands for the answers in it. False for what
// cannot be looked at.
bool looksLikeAnswers(const std::filesystem::path& path);

// What was read of one answer.
struct AnswerReport {
  enum class Kind { kAcknowledgement, kNotification };
  Kind kind = Kind::kNotification;
  std::string answer;              // the answer's path as given, UTF-8
  std::vector<std::string> lines;  // kAcknowledgement: one per data file (receptionText)
  std::string resultsWorkbook;     // kNotification: the results workbook's path, UTF-8
  std::string summary;             // kNotification: summaryText
};

// A file that could not be read, or a results workbook not written: the
// Dutch sentence, and the system's or the reader's account in English.
struct AnswersFailure {
  std::string text;
  std::string detail = {};
};

struct AnswersOutcome {
  enum class Kind {
    kAccepted,     // every declaration answered accepted (with or without a warning), no
                   // file refused; also when no answer was found
    kNotAccepted,  // a file or a declaration refused, or a declaration not (yet) accepted:
                   // to validate, a provisional answer, a time-out, an unknown result
    kFailed,       // an answer or the workbook could not be read, or results could not be
                   // written: `failures` tell why, and no results workbook was written
  };
  Kind kind = Kind::kAccepted;
  std::vector<AnswerReport> reports;  // in the order read; empty when kFailed
  std::vector<std::string> warnings;  // what is odd, but does not stop the run
  std::vector<AnswersFailure> failures;
  std::size_t answersFound = 0;
};

struct AnswersOptions {
  // The most rows one results sheet takes (a spreadsheet's rows, less the
  // headings); a notification or data file with more is a failure.
  std::size_t mostRows = 1'048'575;
  XmlFileLimits limits = {};
  // Puts a folder on the disk after a results workbook took its name.
  FolderFlush flush = flushFolder;
};

// Reads every answer of `request`, then the data files they name (beside
// the answer, else beside the workbook) and the workbook, and only when all
// of it could be read writes each notification's results workbook.
AnswersOutcome runAnswers(const AnswersRequest& request, const AnswersOptions& options = {});

// The window's box: each acknowledgement's lines, each results workbook's
// name with its summary, the warnings; or, after a failure, the failures.
Message answersMessage(const AnswersOutcome& outcome);

}  // namespace tv
