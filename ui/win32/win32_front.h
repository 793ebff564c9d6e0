#pragma once

// The window's core on the Win32 API: the main window (Win32MainWindow) and
// its message loop, the system's file-open dialog and message boxes. Every
// text goes to Windows in UTF-16.

#include <windows.h>

#include "ui/core/window_front.h"

namespace tv {

class Win32Front final : public WindowFront {
 public:
  // REQUIRES: COM is set up on this thread, single-threaded.
  explicit Win32Front(HINSTANCE instance) : instance_(instance) {}

  // Shows a Win32MainWindow over `flow` and runs the message loop until the
  // window has destroyed itself.
  void runMainWindow(MainWindowFlow& flow) override;
  // The common item dialog (IFileOpenDialog), owned by the main window, always
  // opening at the root of the current drive. A failure to show it counts as
  // cancelled.
  std::optional<std::filesystem::path> chooseWorkbook() override;
  // MessageBoxW with MB_ICONINFORMATION and one OK button, owned by the main
  // window or by a top-level window made for it, never shown, destroyed after.
  void inform(BoxOwner owner, const Message& box) override;
  // A task dialog with the warning icon and the two answers as its buttons,
  // owned as inform()'s box is. `no` is its cancel button (IDCANCEL), the
  // default: Escape, the close box and Alt+F4 answer it too.
  bool ask(BoxOwner owner, const Question& question) override;

 private:
  HINSTANCE instance_;
  HWND mainWindow_ = nullptr;  // while runMainWindow runs
};

}  // namespace tv
