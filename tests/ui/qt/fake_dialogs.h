#pragma once

#include <QString>
#include <QWidget>
#include <deque>
#include <utility>
#include <vector>

#include "ui/qt/dialogs.h"

namespace tv::testing {

// Answers the workbook choice from a script and records every box.
class FakeDialogs final : public Dialogs {
 public:
  struct Box {
    QString title;
    QString text;
    QWidget* owner;
    bool ownerIsWindow;
    bool ownerVisible;
  };

  explicit FakeDialogs(std::deque<QString> answers = {}) : answers_(std::move(answers)) {}

  // The next answer of the script; cancelled ("") once it is used up.
  QString chooseWorkbook(QWidget* owner) override {
    choiceOwners.push_back(owner);
    if (answers_.empty()) return QString();
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void inform(QWidget* owner, const QString& title, const QString& text) override {
    boxes.push_back({title, text, owner, owner != nullptr && owner->isWindow(),
                     owner != nullptr && owner->isVisible()});
  }

  // Records the question, and answers it from `answers`: "no" once they
  // are used up.
  bool ask(QWidget* owner, const QString& title, const QString& text, const QString& yes,
           const QString& no) override {
    questions.push_back({{title, text, owner, owner != nullptr && owner->isWindow(),
                          owner != nullptr && owner->isVisible()},
                         yes,
                         no});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  struct Asked {
    Box box;
    QString yes;
    QString no;
  };

  std::vector<QWidget*> choiceOwners;  // one per workbook choice asked
  std::vector<Box> boxes;
  std::deque<bool> answers;  // to the questions, in turn
  std::vector<Asked> questions;

 private:
  std::deque<QString> answers_;
};

}  // namespace tv::testing
