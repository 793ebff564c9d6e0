/*
 * Carries the core's requests over to Qt: it runs the main window inside the event loop and
 * converts texts and paths on their way to and from dialogs_. MainWindow fills in mainWindow_
 * while it exists, and the dialogs use it as their owner.
 */
#include "ui/qt/qt_front.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "ui/core/main_window_flow.h"
#include "ui/qt/main_window.h"
#include "ui/qt/path_adapter.h"

namespace tv {

void QtFront::runMainWindow(MainWindowFlow& flow) {
  MainWindow window(*this, flow);
  QObject::connect(&window, &MainWindow::finished, qApp, &QCoreApplication::quit);
  window.show();
  // The timer fires once exec() is running. If shown() were called directly and ended the window,
  // the quit would come before the loop, have no effect, and leave exec() waiting.
  QTimer::singleShot(0, &window, &MainWindow::shown);
  QApplication::exec();
}

std::optional<std::filesystem::path> QtFront::chooseWorkbook() {
  const QString chosen = dialogs_.chooseWorkbook(mainWindow_);
  // An empty text means a cancelled choice and must not become an empty path.
  if (chosen.isEmpty()) return std::nullopt;
  return toPath(chosen);
}

void QtFront::inform(BoxOwner owner, const Message& box) {
  const QString title = QString::fromStdString(box.title);
  const QString text = QString::fromStdString(box.text);
  if (owner == BoxOwner::kMainWindow) {
    dialogs_.inform(mainWindow_, title, text);
    return;
  }
  QWidget hidden;  // a top-level window, never shown
  hidden.hide();
  dialogs_.inform(&hidden, title, text);
}

bool QtFront::ask(BoxOwner owner, const Question& question) {
  const QString title = QString::fromStdString(question.title);
  const QString text = QString::fromStdString(question.text);
  const QString yes = QString::fromStdString(question.yes);
  const QString no = QString::fromStdString(question.no);
  if (owner == BoxOwner::kMainWindow) return dialogs_.ask(mainWindow_, title, text, yes, no);
  QWidget hidden;  // a top-level window, never shown
  hidden.hide();
  return dialogs_.ask(&hidden, title, text, yes, no);
}

}  // namespace tv
