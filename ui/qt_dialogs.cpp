/*
 * Shows Qt's file dialog and information box, both blocking until the user is done.
 */
#include "ui/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "ui/path_adapter.h"
#include "ui/window_texts.h"

namespace tv {
namespace {

// "/" here; on Windows the root of the current drive ("D:\" when started on D:).
QString startFolder() {
  // With an error_code a failed lookup does not throw; it falls back to "/", as does a path
  // without a root.
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (error || !current.has_root_path()) return QStringLiteral("/");
  return toQString(current.root_path());
}

}  // namespace

QString QtDialogs::chooseWorkbook(QWidget* owner) {
  const QString xlsx = texts::kXlsxFilter;
  // Must equal an entry of the filter list to be preselected; Qt writes the user's last filter
  // back into it.
  QString selected = xlsx;
  return QFileDialog::getOpenFileName(owner, texts::kChooseTitle, startFolder(),
                                      xlsx + QStringLiteral(";;") + texts::kAllFilesFilter,
                                      &selected);
}

void QtDialogs::inform(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox::information(owner, title, text, QMessageBox::Ok);
}

}  // namespace tv
