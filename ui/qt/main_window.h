#pragma once

// The main window on Qt: the canvas with its texts and logo, and the row of
// buttons below it. What it decides is its MainWindowFlow's; it draws, and
// hands the flow the user's clicks, its close box and the files dropped on it.

#include <QWidget>
#include <filesystem>
#include <optional>

#include "ui/core/main_window_flow.h"
#include "ui/qt/qt_front.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;

namespace tv {

class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // Becomes `front`'s main window while it exists.
  // REQUIRES: `front` and `flow` outlive the window.
  MainWindow(QtFront& front, MainWindowFlow& flow, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The accepted workbook; empty while waiting and after leaving.
  const std::optional<std::filesystem::path>& filename() const { return flow_.filename(); }

  // "Open Excel bestand": asks for the workbook. A cancelled choice or one
  // without the ".xlsx" extension is told in a box and the window keeps
  // waiting; an accepted one ends the window (quit).
  void callback();
  // Ends the window after an accepted choice.
  void quit();
  // "Verlaten" and the close box: ends the window with nothing chosen.
  void verlaat();
  // The window is up: the flow tells of a file given at the start.
  void shown();

 signals:
  // The window is gone (hidden, waiting for nothing); emitted once.
  void finished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Local files dragged onto the window are taken; dropping them counts as
  // choosing them.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Ends the window once the flow is gone.
  void followFlow();
  void end();

  QtFront& front_;
  MainWindowFlow& flow_;
  bool ended_ = false;
};

}  // namespace tv
