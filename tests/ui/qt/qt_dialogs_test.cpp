/*
 * Opens real question boxes through QtDialogs::ask() and answers them as a user would: by click,
 * by key or by closing. As ask() returns only once its box is answered, each case first queues a
 * callback with whenAsked(). The callback runs while the box is up, copies what it shows into a
 * Seen and then answers. After ask() returns, its result and the copied values are compared with
 * what was passed in.
 */
#include "ui/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "tests/ui/qt/qt_application.h"

namespace tv {
namespace {

class QtDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
};

// What the question box showed.
struct Seen {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  std::vector<QString> buttons;
  QString defaultButton;
  QWidget* parent = nullptr;
};

// Once the modal box is up: records it, then does what the user does.
void whenAsked(Seen& seen, std::function<void(QMessageBox&)> answer) {
  // A zero timer fires only when an event loop runs, here the one of the modal box, so this must
  // be called before ask(). The lambda holds `seen` by reference, so `seen` must live until the
  // box is answered.
  QTimer::singleShot(0, [&seen, answer = std::move(answer)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // This leaves only the callback, not the test: nothing is recorded and no answer is given.
    ASSERT_NE(box, nullptr) << "no modal box is up";
    seen.icon = box->icon();
    seen.title = box->windowTitle();
    seen.text = box->text();
    for (QAbstractButton* button : box->buttons()) seen.buttons.push_back(button->text());
    seen.defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : "";
    seen.parent = box->parentWidget();
    // Comes last, because the answer closes the box and its contents must be read before that.
    answer(*box);
  });
}

QAbstractButton* buttonNamed(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

TEST_F(QtDialogsTest, TheQuestionHasTheWarningIconTwoButtonsAndNoAsItsDefault) {
  const QString yes = QStringLiteral("Aanmaken");
  const QString no = QStringLiteral("Niet aanmaken");
  const struct {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool result;
  } cases[] = {
      {"Aanmaken clicked", [&](QMessageBox& box) { buttonNamed(box, yes)->click(); }, true},
      {"Niet aanmaken clicked", [&](QMessageBox& box) { buttonNamed(box, no)->click(); }, false},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"Enter takes the default", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
       false},
      {"the close box",
       [](QMessageBox& box) {
         // Sent straight to the box, since the offscreen platform has no title bar to click.
         QCloseEvent close;
         QApplication::sendEvent(&box, &close);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget owner;
    Seen seen;
    whenAsked(seen, c.answer);
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.ask(&owner, QStringLiteral("Waarschuwingen in Excel bestand"),
                          QString::fromUtf8("Let op:\nCel A7 klopt niet \xe2\x80\x94 \xc3\xa9\n\n"
                                            "Toch aanmaken?"),
                          yes, no),
              c.result);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, QStringLiteral("Waarschuwingen in Excel bestand"));
    EXPECT_EQ(seen.text, QString::fromUtf8("Let op:\nCel A7 klopt niet \xe2\x80\x94 \xc3\xa9\n\n"
                                           "Toch aanmaken?"));
    ASSERT_EQ(seen.buttons.size(), 2u);
    // The buttons are searched for rather than indexed, because their order follows the platform's
    // button layout.
    EXPECT_NE(std::find(seen.buttons.begin(), seen.buttons.end(), yes), seen.buttons.end());
    EXPECT_NE(std::find(seen.buttons.begin(), seen.buttons.end(), no), seen.buttons.end());
    EXPECT_EQ(seen.defaultButton, no);
    EXPECT_EQ(seen.parent, &owner);
  }
}

}  // namespace
}  // namespace tv
