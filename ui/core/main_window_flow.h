#pragma once

// What the main window decides, whatever toolkit draws it. Its two states
// are waiting for a choice and gone; once gone (a workbook accepted, or the
// user left) it never comes back.
//
// A workbook counts as chosen however it comes: through the file-open
// dialog, dropped on the window, or handed to the program when it starts (its
// only argument, as "Open with" and a drop on the program's icon give it).
// Each gets the same check:
//   nothing chosen (the dialog cancelled)   box "Lege bestandsnaam", waiting
//   one of the channel's answers among      answers accepted, with all the
//     the files, or a folder (answers in      files (a workbook among them
//     it), whatever else comes with it        gives the names): gone
//   more than one file at once              box "Te veel bestanden", waiting
//   not exactly the extension ".xlsx"       box "Verkeerd bestand", waiting
//   a file ending in ".xlsx"                accepted: gone
// The boxes are owned by the main window.

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "ui/core/window_front.h"

namespace tv {

// Whether the file at `path` is one of the channel's answers, or a folder
// (of answers); a file ending in ".xlsx" is never asked about.
using AnswerTest = std::function<bool(const std::filesystem::path& path)>;

class MainWindowFlow {
 public:
  // `given`: the files handed to the program when it started, if any. One
  // ending in ".xlsx", or answers, are accepted at once, and the main window
  // need not be shown at all (gone() is true); anything else is told of once
  // the window is up (shown()). `isAnswer` tells answers; without it no file
  // is one.
  // REQUIRES: `front` outlives the flow.
  explicit MainWindowFlow(WindowFront& front, std::vector<std::filesystem::path> given = {},
                          AnswerTest isAnswer = {});

  // The main window is up: tells, in its box, what was given at the start and not accepted.
  void shown();
  // "Open Excel bestand": asks for the workbook through the dialog and checks the choice.
  void callback();
  // Files dropped on the main window: checked as one choice.
  void dropped(const std::vector<std::filesystem::path>& files);
  // "Verlaten" and the close box: gone, with nothing chosen.
  void verlaat();

  bool gone() const { return gone_; }
  // The accepted workbook to convert; empty while waiting, after leaving, and
  // when answers were accepted.
  const std::optional<std::filesystem::path>& filename() const { return filename_; }
  // The accepted answers, with whatever came with them, in the order given;
  // empty unless answers were accepted.
  const std::vector<std::filesystem::path>& answers() const { return answers_; }

 private:
  // Checks one choice of files; accepts it (quit) or tells what is wrong.
  void choose(const std::vector<std::filesystem::path>& files);
  // Whether one of `files` is an answer or a folder (isAnswer); a ".xlsx" file never is.
  bool holdsAnswers(const std::vector<std::filesystem::path>& files) const;
  // Accepts `workbook` as the one to convert: gone.
  void quit(std::filesystem::path workbook);

  WindowFront& front_;
  std::vector<std::filesystem::path> given_;
  AnswerTest isAnswer_;
  std::optional<std::filesystem::path> filename_;
  std::vector<std::filesystem::path> answers_;
  bool gone_ = false;
};

}  // namespace tv
