/*
 * Builds the Qt main window and runs it until a workbook is accepted or the user leaves. The open
 * button leads to callback(), which checks the choice and stores it before quit(); the leave
 * button and the close event go through verlaat(), which clears it. Both ways meet in end(), whose
 * finished() signal makes showMainWindow() leave the event loop and read the stored path.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/canvas.h"
#include "ui/path_adapter.h"
#include "ui/pictures.h"
#include "ui/window_texts.h"
#include "ui/xlsx_extension.h"

namespace tv {
namespace {

QPushButton* makeButton(const QString& text, const char* objectName, const char16_t* colorName,
                        QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1StringView(objectName));
  button->setAutoDefault(false);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, QColor::fromString(colorName));
  button->setPalette(palette);
  return button;
}

// A width of `characters` times the width of "0" in the button's font as it is
// drawn, or of the button's own label where that is wider, plus the style's
// margins around a label: whatever font the desktop gives, no label is cut.
void setWidthInCharacters(QPushButton* button, int characters) {
  const QFontMetrics metrics = button->fontMetrics();
  const QStyle* style = button->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
  const int inCharacters = characters * metrics.horizontalAdvance(QLatin1Char('0'));
  const int label = metrics.horizontalAdvance(button->text());
  button->setFixedWidth(std::max(inCharacters, label) + margins);
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Tool), dialogs_(dialogs) {
  setWindowTitle(texts::kWindowTitle);
  setWindowIcon(windowIconPicture());
  // The window ends the event loop itself, through finished().
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* open = makeButton(texts::kOpenButton, "openButton", u"darkgreen", this);
  auto* leave = makeButton(texts::kLeaveButton, "leaveButton", u"red", this);
  auto* owner = makeButton(texts::kOwnerNotice.toString() + texts::kVersionText, "ownerButton",
                           u"blue", this);
  // Only these two get a fixed width; the owner button keeps the size its style gives it, and the
  // stretch in the row holds it at the right edge.
  setWidthInCharacters(open, 16);
  setWidthInCharacters(leave, 6);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(open);
  row->addWidget(leave);
  row->addStretch(1);
  row->addWidget(owner);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new Canvas(this));
  column->addLayout(row);
  // No resizing either way.
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(open, &QPushButton::clicked, this, &MainWindow::callback);
  connect(leave, &QPushButton::clicked, this, &MainWindow::verlaat);
}

void MainWindow::callback() {
  if (gone_) return;
  const QString chosen = dialogs_.chooseWorkbook(this);
  if (chosen.isEmpty()) {
    dialogs_.inform(this, texts::kNoFileTitle, texts::kNoFileText);
    return;
  }
  std::filesystem::path file = toPath(chosen);
  if (!hasXlsxExtension(file)) {
    dialogs_.inform(this, texts::kWrongFileTitle, texts::kWrongFileText);
    return;
  }
  // Stored before quit(), because the path is read as soon as the event loop has ended.
  filename_ = std::move(file);
  quit();
}

void MainWindow::quit() { end(); }

void MainWindow::verlaat() {
  // Without this check, a close event after an accepted workbook would clear the stored path.
  if (gone_) return;
  filename_.reset();
  end();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  verlaat();
  event->accept();
}

void MainWindow::end() {
  if (gone_) return;
  // Set before hiding and emitting, so that a call coming back in from either finds the window
  // already gone and finished() is not emitted twice.
  gone_ = true;
  hide();
  emit finished();
}

std::optional<std::filesystem::path> showMainWindow(Dialogs& dialogs) {
  MainWindow window(dialogs);
  // The window is set not to quit the application when closed, so this connection is what makes
  // exec() below return.
  QObject::connect(&window, &MainWindow::finished, qApp, &QCoreApplication::quit);
  window.show();
  QApplication::exec();
  // Copied into the result before `window` is destroyed, so the caller holds no reference into it.
  return window.filename();
}

}  // namespace tv
