#pragma once

// What a toolkit's front-end does for the window's core: show the main window
// and run its event loop, ask for the workbook, and tell the user something.
// The Qt front-end (ui/qt/) and the Win32 front-end (ui/win32/) implement it;
// tests answer it without a person. Paths are std::filesystem::path, texts
// UTF-8.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "conversion/messages.h"

namespace tv {

class MainWindowFlow;

// Which window owns an information box.
enum class BoxOwner {
  kMainWindow,    // the main window, which waits behind the box
  kHiddenWindow,  // a fresh top-level window made for the box, never shown,
                  // destroyed once the box is confirmed
};

// A question with two answers, for a modal box with the warning icon: `title`,
// `text`, and the buttons `yes` and `no`, in that order.
struct Question {
  std::string title;
  std::string text;
  std::string yes;
  std::string no;
};

// Where the file-open dialog starts: the root of the current drive ("C:\\"
// when started on C:, "\\\\server\\share\\" on a network share, "/" on a POSIX
// system); nothing when the current folder cannot be known.
inline std::optional<std::filesystem::path> currentDriveRoot() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (error || !current.has_root_path()) return std::nullopt;
  return current.root_path();
}

class WindowFront {
 public:
  virtual ~WindowFront() = default;

  // Builds and shows the main window (title, canvas, buttons; ui/core/
  // window_layout.h) and runs the event loop until `flow` is gone; then the
  // window is destroyed. The window hands its events to `flow`: "Open Excel
  // bestand" to callback(), "Verlaten" and the close box to verlaat(), files
  // dropped on it to dropped(), and, once it is up, shown().
  virtual void runMainWindow(MainWindowFlow& flow) = 0;

  // The system's file-open dialog "Kies bestand", owned by the main window,
  // starting at the root of the current drive, with the filters "xlsx
  // bestanden" (*.xlsx, selected) and "alle bestanden" (*.*). Returns the
  // chosen file's full path, or nothing when the user cancelled.
  virtual std::optional<std::filesystem::path> chooseWorkbook() = 0;

  // A modal information box with `box`'s title and text and one OK button,
  // owned as `owner` says. Returns once the user has confirmed it.
  virtual void inform(BoxOwner owner, const Message& box) = 0;

  // A modal box with the warning icon asking `question`, owned as `owner`
  // says. `no` is the default button, and Escape (or the close box, where the
  // box has one) answers `no` too. Returns once the user has answered: true
  // for `yes`.
  virtual bool ask(BoxOwner owner, const Question& question) = 0;
};

}  // namespace tv
