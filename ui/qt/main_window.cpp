/*
 * Builds a fixed-size tool window from a canvas and a row of buttons, and turns clicks, closing
 * and file drops into calls on the flow. Handlers that may or may not settle the choice call the
 * flow first and then followFlow(), which ends the window once the flow reports gone. Leaving
 * skips that check and ends at once. Both routes meet in end(), where ended_ lets the hiding and
 * finished() happen a single time.
 */
#include "ui/qt/main_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

#include "ui/core/window_layout.h"
#include "ui/core/window_texts.h"
#include "ui/qt/canvas.h"
#include "ui/qt/path_adapter.h"
#include "ui/qt/pictures.h"

namespace tv {
namespace {

// The parent owns the button, so callers keep the plain pointer without deleting it. Only the
// label's colour is replaced; the rest of the palette stays the button's own.
QPushButton* makeButton(std::string_view text, const char* objectName, Rgb color, QWidget* parent) {
  auto* button = new QPushButton(qtText(text), parent);
  button->setObjectName(QLatin1StringView(objectName));
  button->setAutoDefault(false);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, QColor(color.red, color.green, color.blue));
  button->setPalette(palette);
  return button;
}

// The button's width (buttonWidth) in the font it is drawn in, with the
// style's margins around its label.
void setWidthInCharacters(QPushButton* button, int characters) {
  // Measures the label, so the button must have its text before this is called.
  const QFontMetrics metrics = button->fontMetrics();
  const QStyle* style = button->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
  button->setFixedWidth(buttonWidth(characters, metrics.horizontalAdvance(QLatin1Char('0')),
                                    metrics.horizontalAdvance(button->text()), margins));
}

// The local files among `mime`'s, or nothing when any of its items is not one.
std::vector<std::filesystem::path> localFiles(const QMimeData* mime) {
  std::vector<std::filesystem::path> files;
  if (mime == nullptr || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls()) {
    // Files gathered so far are dropped too: two files and one web link are refused whole, not
    // taken in part.
    if (!url.isLocalFile()) return {};
    files.push_back(toPath(url.toLocalFile()));
  }
  return files;
}

}  // namespace

MainWindow::MainWindow(QtFront& front, MainWindowFlow& flow, QWidget* parent)
    : QWidget(parent, Qt::Tool), front_(front), flow_(flow) {
  // From here on the front can use this window as the owner of its dialogs.
  front_.setMainWindow(this);
  setWindowTitle(qtText(tv::tr(texts::kWindowTitle)));
  setWindowIcon(windowIconPicture());
  // The window ends the event loop itself, through finished().
  setAttribute(Qt::WA_QuitOnClose, false);
  setAcceptDrops(true);

  auto* open = makeButton(tv::tr(texts::kOpenButton), "openButton", kOpenButtonColor, this);
  auto* leave = makeButton(tv::tr(texts::kLeaveButton), "leaveButton", kLeaveButtonColor, this);
  auto* owner = makeButton(texts::ownerButtonText(), "ownerButton", kOwnerButtonColor, this);
  setWidthInCharacters(open, kOpenButtonCharacters);
  setWidthInCharacters(leave, kLeaveButtonCharacters);

  // Made without a parent; addLayout below hands it to the column, which belongs to the window.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(open);
  row->addWidget(leave);
  // Takes up the spare width, which pushes the owner button to the right edge.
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

// The front outlives the window, so it would otherwise keep a dangling owner for later boxes.
MainWindow::~MainWindow() { front_.setMainWindow(nullptr); }

void MainWindow::callback() {
  flow_.callback();
  followFlow();
}

void MainWindow::quit() { end(); }

void MainWindow::verlaat() {
  flow_.verlaat();
  end();
}

void MainWindow::shown() {
  flow_.shown();
  followFlow();
}

// The close box counts as leaving, so the flow hears of it before the event is accepted.
void MainWindow::closeEvent(QCloseEvent* event) {
  verlaat();
  event->accept();
}

// Qt sends a drop only after the drag was accepted here, so a refusal also keeps dropEvent from
// being called.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!flow_.gone() && !localFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::vector<std::filesystem::path> files = localFiles(event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  // The whole list goes to the flow; the number of files is not checked here.
  flow_.dropped(files);
  followFlow();
}

void MainWindow::followFlow() {
  if (flow_.gone()) quit();
}

void MainWindow::end() {
  // The flag is set before the hiding and the signal, so a call that comes back in here meanwhile
  // returns at once and finished() is not emitted twice.
  if (ended_) return;
  ended_ = true;
  hide();
  emit finished();
}

}  // namespace tv
