#pragma once

// The main window: the canvas with its texts and logo, and the row of buttons
// below it. Its two states are waiting for a choice and gone; once gone
// (a workbook accepted, or the user left) it never comes back.

#include <QWidget>
#include <filesystem>
#include <optional>

#include "ui/dialogs.h"

class QCloseEvent;

namespace tv {

class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // REQUIRES: `dialogs` outlives the window.
  explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);

  // The accepted workbook; empty while waiting and after leaving.
  const std::optional<std::filesystem::path>& filename() const { return filename_; }

  // "Open Excel bestand": asks for the workbook. A cancelled choice or one
  // without the ".xlsx" extension is told in a box and the window keeps
  // waiting; an accepted one is stored in filename() and ends the window (quit).
  void callback();
  // Ends the window after an accepted choice.
  void quit();
  // "Verlaten" and the close box: ends the window with nothing chosen.
  void verlaat();

 signals:
  // The window is gone (hidden, waiting for nothing); emitted once.
  void finished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void end();

  Dialogs& dialogs_;
  std::optional<std::filesystem::path> filename_;
  bool gone_ = false;
};

// Shows the main window and runs the event loop until the window is gone, then
// destroys it. Returns the accepted workbook, or nothing when the user left.
// REQUIRES: a QApplication exists.
std::optional<std::filesystem::path> showMainWindow(Dialogs& dialogs);

}  // namespace tv
