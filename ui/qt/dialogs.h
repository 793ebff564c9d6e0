#pragma once

// Qt's conversations with the user that wait for an answer: the workbook
// choice and the information box, each owned by a given window. The real ones
// are Qt's (ui/qt/qt_dialogs.h); tests answer them without a person.

#include <QString>

class QWidget;

namespace tv {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The file-open dialog for the workbook, owned by `owner`. Returns the chosen
  // file's full path, or an empty text when the user cancelled.
  virtual QString chooseWorkbook(QWidget* owner) = 0;

  // A modal information box with `title`, `text` and one OK button, owned by
  // `owner`. Returns once the user has confirmed it.
  virtual void inform(QWidget* owner, const QString& title, const QString& text) = 0;

  // A modal box with the warning icon, `title`, `text` and the buttons `yes`
  // and `no`, owned by `owner`; `no` is the default and Escape's button.
  // Returns once the user has answered: true for `yes`.
  virtual bool ask(QWidget* owner, const QString& title, const QString& text, const QString& yes,
                   const QString& no) = 0;
};

}  // namespace tv
