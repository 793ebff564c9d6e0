#pragma once

// The window's core on Qt 6 Widgets: the main window, Qt's file-open dialog
// and information boxes (through Dialogs, which tests answer), and the one
// crossing from UTF-8 texts and paths to Qt's.

#include "ui/core/window_front.h"
#include "ui/qt/dialogs.h"

class QWidget;

namespace tv {

class QtFront final : public WindowFront {
 public:
  // REQUIRES: `dialogs` outlives the front; a QApplication exists.
  explicit QtFront(Dialogs& dialogs) : dialogs_(dialogs) {}

  // Shows a MainWindow over `flow` and runs Qt's event loop until it is gone.
  void runMainWindow(MainWindowFlow& flow) override;
  std::optional<std::filesystem::path> chooseWorkbook() override;
  // A box owned by the main window, or by a top-level QWidget made for it and
  // never shown.
  void inform(BoxOwner owner, const Message& box) override;
  bool ask(BoxOwner owner, const Question& question) override;

  // The main window that owns the dialog and the choice's boxes; set by
  // MainWindow while it exists.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }

 private:
  Dialogs& dialogs_;
  QWidget* mainWindow_ = nullptr;
};

}  // namespace tv
