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
//   more than one file at once              box "Te veel bestanden", waiting
//   not exactly the extension ".xlsx"       box "Verkeerd bestand", waiting
//   a file ending in ".xlsx"                accepted: gone
// The boxes are owned by the main window.

#include <filesystem>
#include <optional>
#include <vector>

#include "ui/core/window_front.h"

namespace tv {

class MainWindowFlow {
 public:
  // `given`: the files handed to the program when it started, if any. One
  // ending in ".xlsx" is accepted at once, and the main window need not be
  // shown at all (gone() is true); any other is told of once the window is
  // up (shown()).
  // REQUIRES: `front` outlives the flow.
  explicit MainWindowFlow(WindowFront& front, std::vector<std::filesystem::path> given = {});

  // The main window is up: what was given at the start and not accepted is
  // told of now, in its box.
  void shown();
  // "Open Excel bestand": asks for the workbook through the dialog.
  void callback();
  // Files dropped on the main window.
  void dropped(const std::vector<std::filesystem::path>& files);
  // "Verlaten" and the close box: gone, with nothing chosen.
  void verlaat();

  bool gone() const { return gone_; }
  // The accepted workbook; empty while waiting and after leaving.
  const std::optional<std::filesystem::path>& filename() const { return filename_; }

 private:
  // Checks one choice of files; accepts it (quit) or tells what is wrong.
  void choose(const std::vector<std::filesystem::path>& files);
  void quit(std::filesystem::path workbook);

  WindowFront& front_;
  std::vector<std::filesystem::path> given_;
  std::optional<std::filesystem::path> filename_;
  bool gone_ = false;
};

}  // namespace tv
