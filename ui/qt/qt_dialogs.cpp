/*
 * Puts up Qt's own file dialog and message boxes, each blocking until the user is done. The file
 * dialog's texts are translated here, while inform and ask show the texts they are given.
 */
#include "ui/qt/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <optional>
#include <string_view>

#include "ui/core/window_front.h"
#include "ui/core/window_texts.h"
#include "ui/qt/path_adapter.h"

namespace tv {
namespace {

// A filter as Qt's file dialog takes it: "name (pattern)".
QString filter(std::string_view name, std::string_view pattern) {
  // The pattern stays untranslated, since Qt matches files against what stands between the
  // brackets.
  return qtText(tv::tr(name)) + QStringLiteral(" (") + qtText(pattern) + QStringLiteral(")");
}

QString startFolder() {
  const std::optional<std::filesystem::path> root = currentDriveRoot();
  return root ? toQString(*root) : QStringLiteral("/");
}

}  // namespace

QString QtDialogs::chooseWorkbook(QWidget* owner) {
  const QString xlsx = filter(texts::kXlsxFilterName, texts::kXlsxFilterPattern);
  // Qt preselects the filter equal to this text, so it must match an entry of the list exactly. Qt
  // also writes the user's last filter back into it, which is not used.
  QString selected = xlsx;
  return QFileDialog::getOpenFileName(
      owner, qtText(tv::tr(texts::kChooseTitle)), startFolder(),
      xlsx + QStringLiteral(";;") +
          filter(texts::kAnswersFilterName, texts::kAnswersFilterPattern) +
          QStringLiteral(";;") + filter(texts::kAllFilesFilterName, texts::kAllFilesFilterPattern),
      &selected);
}

void QtDialogs::inform(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox::information(owner, title, text, QMessageBox::Ok);
}

bool QtDialogs::ask(QWidget* owner, const QString& title, const QString& text, const QString& yes,
                    const QString& no) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, owner);
  QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
  QPushButton* noButton = box.addButton(no, QMessageBox::RejectRole);
  box.setDefaultButton(noButton);
  box.setEscapeButton(noButton);
  box.exec();
  // Escape counts as a click on the escape button, so it gives false.
  return box.clickedButton() == yesButton;
}

}  // namespace tv
