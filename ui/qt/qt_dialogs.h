#pragma once

#include "ui/qt/dialogs.h"

namespace tv {

// Qt's file-open dialog and information box.
class QtDialogs final : public Dialogs {
 public:
  // Title "Kies bestand", starting at the root of the current drive, with the
  // filters "xlsx bestanden (*.xlsx)" (selected) and "alle bestanden (*.*)".
  QString chooseWorkbook(QWidget* owner) override;
  void inform(QWidget* owner, const QString& title, const QString& text) override;
  bool ask(QWidget* owner, const QString& title, const QString& text, const QString& yes,
           const QString& no) override;
};

}  // namespace tv
