#include "ui/qt/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "ui/core/window_texts.h"
#include "ui/qt/path_adapter.h"

namespace tv {
namespace {

QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

// A filter as Qt's file dialog takes it: "name (pattern)".
QString filter(std::string_view name, std::string_view pattern) {
  return qtText(name) + QStringLiteral(" (") + qtText(pattern) + QStringLiteral(")");
}

// "/" here; on Windows the root of the current drive ("D:\" when started on D:).
QString startFolder() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (error || !current.has_root_path()) return QStringLiteral("/");
  return toQString(current.root_path());
}

}  // namespace

QString QtDialogs::chooseWorkbook(QWidget* owner) {
  const QString xlsx = filter(texts::kXlsxFilterName, texts::kXlsxFilterPattern);
  QString selected = xlsx;
  return QFileDialog::getOpenFileName(
      owner, qtText(texts::kChooseTitle), startFolder(),
      xlsx + QStringLiteral(";;") +
          filter(texts::kAllFilesFilterName, texts::kAllFilesFilterPattern),
      &selected);
}

void QtDialogs::inform(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox::information(owner, title, text, QMessageBox::Ok);
}

}  // namespace tv
