/*
 * Drives MainWindow through clicks, drops and close events and checks its looks, the boxes it
 * raises and the way it ends. Most tests build a Window, which joins FakeDialogs, QtFront,
 * MainWindowFlow and MainWindow; file choices come from a script and boxes are recorded, so
 * nothing waits for a person. Whether the window has ended is read from its visibility, the count
 * of `finished` and the filename together. These tests need no running event loop, since clicks
 * and sent events are handled at once. The last test is different: it lets QtFront::runMainWindow
 * make the window and run the loop, and so has to queue its clicks first.
 */
#include "ui/qt/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/ui/qt/fake_dialogs.h"
#include "tests/ui/qt/qt_application.h"
#include "texts/texts.h"
#include "ui/core/deployment_texts.h"
#include "ui/core/window_layout.h"
#include "ui/core/window_texts.h"
#include "ui/qt/canvas.h"

namespace tv {
namespace {

using testing::FakeDialogs;

// A main window over a flow of its own, as QtFront::runMainWindow makes it.
struct Window {
  // Members are built in the order of their declaration, and each one takes a reference to those
  // above it, so the fields can't be reordered. Destruction runs the other way: the window goes
  // first, while its flow and front still exist. The dialogs belong to the caller and must outlive
  // this object.
  explicit Window(FakeDialogs& dialogs) : front(dialogs), flow(front), window(front, flow) {}
  QtFront front;
  MainWindowFlow flow;
  MainWindow window;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }

  static QPushButton* button(const MainWindow& window, const char* name) {
    auto* found = window.findChild<QPushButton*>(QLatin1StringView(name));
    // This records a failure but still returns null, so a caller that goes on to read the button
    // should assert on it first.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The close request the window manager sends when the user clicks the close box.
  static void sendCloseRequest(MainWindow& window) {
    QCloseEvent close;
    // Sent to the native window rather than to the widget, so the window must have been shown
    // before. sendEvent delivers at once and takes no ownership, so an event on the stack will do.
    QCoreApplication::sendEvent(window.windowHandle(), &close);
  }
};

TEST_F(MainWindowTest, IsAFixedSizeToolWindowTitledTessavir) {
  FakeDialogs dialogs;
  Window shown(dialogs);
  MainWindow& window = shown.window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessavir"));
  EXPECT_TRUE(window.isWindow());
  // windowType() leaves out the hint flags, so this compares the kind of window and nothing else.
  EXPECT_EQ(window.windowType(), Qt::Tool);
  // Equal limits are what fix the size: Qt clamps each resize to them, which the two attempts
  // below try from above and from below.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.size(), window.minimumSize());
  const QSize before = window.size();
  window.resize(before + QSize(100, 100));
  EXPECT_EQ(window.size(), before);
  window.resize(before - QSize(100, 100));
  EXPECT_EQ(window.size(), before);

  EXPECT_EQ(window.windowIcon().availableSizes().size(), 4);
}

// The desktop decides the buttons' font: the row must come out right in any.
class MainWindowFontTest : public MainWindowTest,
                           public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The base must go first, as it makes the application whose font is read and changed here.
    MainWindowTest::SetUp();
    saved_ = QApplication::font();
    // The font is set for the whole application and before the window is built, so the buttons
    // take it up from the start. An empty parameter leaves the platform's own font.
    if (*GetParam() != '\0') QApplication::setFont(QFont(QString::fromUtf8(GetParam()), 10));
  }
  // The font would otherwise carry over into every later test in the process.
  void TearDown() override { QApplication::setFont(saved_); }

 private:
  QFont saved_;
};

// The room a button's style leaves for its label.
int labelRoom(QPushButton* button) {
  // The style is asked for the contents rectangle, the button less its frame and margins. Its
  // width can therefore be compared directly with the advance of a text.
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.rect = button->rect();
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

TEST_P(MainWindowFontTest, CanvasOnTopAndTheRowOfButtonsBelowIt) {
  FakeDialogs dialogs;
  Window shown(dialogs);
  MainWindow& window = shown.window;
  window.show();
  const auto* canvas = window.findChild<Canvas*>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->geometry(), QRect(0, 0, 560, 350));

  QPushButton* open = button(window, "openButton");
  QPushButton* leave = button(window, "leaveButton");
  QPushButton* owner = button(window, "ownerButton");
  // Stops here if a button is missing, since all three are dereferenced from now on.
  ASSERT_TRUE(open && leave && owner);
  // As wide as the canvas; wider only when a wide font needs it for the row.
  const int row = open->width() + leave->width() + owner->width();
  // If the three buttons need 500 pixels together, the window stays at 560 and a gap is left
  // before the owner button; if they need 610, the window becomes 610 wide.
  EXPECT_EQ(window.width(), std::max(560, row));

  struct Expected {
    QPushButton* button;
    std::string text;
    QColor color;
    int characters;  // the least width in widths of "0"; 0 for none
  };
  const Expected expected[] = {
      {open, "Open Excel bestand", QColor(0x00, 0x64, 0x00), 16},  // darkgreen
      {leave, "Verlaten", QColor(0xff, 0x00, 0x00), 6},            // red
      // The owner notice is the build's setting (see deployment_texts_test.cmake).
      {owner, std::string(kDeploymentTexts[0].ownerNotice) + " Versie 2024/1 geldig tot 30/09/2024",
       QColor(0x00, 0x00, 0xff), 0},  // blue
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    const QFontMetrics metrics = e.button->fontMetrics();
    EXPECT_EQ(e.button->text(), QString::fromStdString(e.text));
    EXPECT_EQ(e.button->palette().color(QPalette::ButtonText), e.color);
    // QRect::bottom() is the last row inside the rectangle: a canvas of 350 rows from 0 gives 349,
    // so the buttons start at 350. The same holds for right() further down.
    EXPECT_EQ(e.button->y(), canvas->geometry().bottom() + 1);
    EXPECT_TRUE(e.button->isVisible());
    // The label is never cut, in the font actually drawn.
    EXPECT_GE(labelRoom(e.button), metrics.horizontalAdvance(e.button->text()))
        << QFontInfo(e.button->font()).family().toStdString();
    // At least its number of characters wide, and no wider than that or its
    // label, whichever is more, with the style's margins.
    const int characters = e.characters * metrics.horizontalAdvance(QLatin1Char('0'));
    EXPECT_GE(labelRoom(e.button), characters);
    // The owner button has no least width of its own, so only its label is checked, not an upper
    // limit.
    if (e.characters > 0) {
      const QStyle* style = e.button->style();
      // Margin and frame count on both sides. For a label of 120 pixels and a least width of 128,
      // the button may be 128 plus these margins, no more.
      const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, e.button) +
                               style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e.button));
      EXPECT_LE(e.button->width(),
                std::max(characters, metrics.horizontalAdvance(e.button->text())) + margins);
    }
  }
  // Left edge, directly right of it, right edge.
  EXPECT_EQ(open->x(), 0);
  EXPECT_EQ(leave->x(), open->geometry().right() + 1);
  EXPECT_EQ(owner->geometry().right(), window.width() - 1);
  // Greater than the last column of its neighbour: the two may touch but never overlap.
  EXPECT_GT(owner->x(), leave->geometry().right());
  EXPECT_EQ(window.height(), canvas->height() + open->height());
}

// In French, the title stays and the buttons and the canvas speak French, every
// label whole.
TEST_F(MainWindowTest, SpeaksTheLanguageInUse) {
  // The switch comes before the window is built, and a failed switch ends the test before any
  // label is compared.
  ASSERT_EQ(useLanguage("fr"), "fr");
  const struct Back {
    // A destructor puts Dutch back even when an assertion returns early. As `back` is declared
    // before the window, it also outlives it.
    ~Back() { useLanguage("nl"); }
  } back;
  FakeDialogs dialogs;
  Window shown(dialogs);
  MainWindow& window = shown.window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessavir"));
  const std::pair<const char*, std::string> labels[] = {
      {"openButton", "Ouvrir le classeur Excel"},
      {"leaveButton", "Quitter"},
      {"ownerButton",
       std::string(texts::ownerNotice()) + " Version 2024/1 valable jusqu'au 30/09/2024"},
  };
  for (const auto& [name, label] : labels) {
    QPushButton* found = button(window, name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), QString::fromStdString(label));
    // Translated labels differ in length from the Dutch ones, so the room is measured again.
    EXPECT_GE(labelRoom(found), found->fontMetrics().horizontalAdvance(found->text())) << name;
  }
  // The view is cut by bytes, not letters: the accented capital takes two in UTF-8 and the
  // remaining "tape 1" six, which makes 8.
  EXPECT_EQ(std::string(shownText(kCanvasTexts[1]).substr(0, 8)), "\u00c9tape 1");
  EXPECT_EQ(shownText(kCanvasTexts[4]), texts::supportLine());
  // Shows that the line above was not met by merely falling back on the first deployment text.
  EXPECT_NE(texts::supportLine(), kDeploymentTexts[0].supportLine);
}

// "" is the platform's default font; the others stand for desktops whose
// default font is wider or narrower than the one the layout was drawn with.
INSTANTIATE_TEST_SUITE_P(Fonts, MainWindowFontTest,
                         ::testing::Values("", "Liberation Sans", "Liberation Serif",
                                           "Liberation Mono"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, and not be
                           // empty: "Liberation Sans" becomes "LiberationSans", and "" becomes
                           // "Default".
                           std::string name = *info.param == '\0' ? "Default" : info.param;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

// One script of choices with what must come of it. When `accepted` is empty, the window must still
// be open and waiting at the end.
struct ChoiceCase {
  const char* name;
  std::vector<const char*> answers;  // one per click on "Open Excel bestand"; "" cancels
  std::vector<std::pair<const char*, const char*>> boxes;  // title, text
  std::optional<const char*> accepted;
};

// Lets the test library print a case by its name in its messages.
std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

const std::pair<const char*, const char*> kNoFile{"Lege bestandsnaam",
                                                  "Geen excel bestand gekozen"};
const std::pair<const char*, const char*> kWrongFile{"Verkeerd bestand",
                                                     "Geen .xlsx bestand gekozen"};

// The extension must match exactly in lower case. "/data/.xlsx" is refused although it ends in the
// right letters, because nothing stands before the dot. In the last case three answers give two
// boxes: the third is accepted silently.
const ChoiceCase kChoiceCases[] = {
    {"Cancelled", {""}, {kNoFile}, std::nullopt},
    {"CapitalExtension", {"/data/juli.XLSX"}, {kWrongFile}, std::nullopt},
    {"OlderFormat", {"/data/juli.xls"}, {kWrongFile}, std::nullopt},
    {"NoExtension", {"/data/juli"}, {kWrongFile}, std::nullopt},
    {"OnlyDots", {"/data/.xlsx"}, {kWrongFile}, std::nullopt},
    {"Accepted", {"/data/Zo\xc3\xab/juli.xlsx"}, {}, "/data/Zo\xc3\xab/juli.xlsx"},
    {"AcceptedAfterCancelAndRefusal",
     {"", "/data/juli.xls", "/data/juli.xlsx"},
     {kNoFile, kWrongFile},
     "/data/juli.xlsx"},
};

class MainWindowChoiceTest : public MainWindowTest,
                             public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MainWindowChoiceTest, TellsWhatIsWrongAndKeepsWaitingUntilAnXlsxIsChosen) {
  const ChoiceCase& c = GetParam();
  std::deque<QString> answers;
  for (const char* answer : c.answers) answers.push_back(QString::fromUtf8(answer));
  FakeDialogs dialogs(answers);
  Window shown(dialogs);
  MainWindow& window = shown.window;
  // The spy counts only what is emitted after it is made, so it precedes show() and the clicks.
  QSignalSpy finished(&window, &MainWindow::finished);
  window.show();

  for (std::size_t i = 0; i < c.answers.size(); ++i) {
    // Checked before each click, so an early ending is reported at the choice that caused it and
    // not as a wrong count later.
    ASSERT_TRUE(window.isVisible()) << "the window is gone before choice " << i;
    button(window, "openButton")->click();
  }

  // Asserted, since the loop below indexes both lists by the expected size.
  ASSERT_EQ(dialogs.boxes.size(), c.boxes.size());
  for (std::size_t i = 0; i < c.boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialogs.boxes[i].title, QString::fromUtf8(c.boxes[i].first));
    EXPECT_EQ(dialogs.boxes[i].text, QString::fromUtf8(c.boxes[i].second));
    EXPECT_EQ(dialogs.boxes[i].owner, &window);
  }
  // One choice per click, each owned by the window: three answers must give three equal pointers.
  EXPECT_EQ(dialogs.choiceOwners, std::vector<QWidget*>(c.answers.size(), &window));
  if (c.accepted) {
    ASSERT_TRUE(window.filename().has_value());
    // UTF-16 on both sides keeps the accented name from depending on the local encoding.
    EXPECT_EQ(window.filename()->u16string(), QString::fromUtf8(*c.accepted).toStdU16String());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(finished.count(), 1);
  } else {
    EXPECT_FALSE(window.filename().has_value());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(finished.count(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, MainWindowChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, VerlatenAndTheCloseBoxBothEndTheWindowWithNothingChosen) {
  const struct {
    const char* way;
    void (*leave)(MainWindow&);
  } ways[] = {
      {"Verlaten", [](MainWindow& w) { button(w, "leaveButton")->click(); }},
      {"close box", [](MainWindow& w) { sendCloseRequest(w); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    FakeDialogs dialogs;
    Window shown(dialogs);
    MainWindow& window = shown.window;
    QSignalSpy finished(&window, &MainWindow::finished);
    window.show();
    // Both ways act before returning, so the outcome can be read straight away without running the
    // event loop.
    way.leave(window);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.filename().has_value());
    EXPECT_TRUE(dialogs.choiceOwners.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    // Gone once and for all: nothing more happens.
    button(window, "openButton")->click();
    sendCloseRequest(window);
    EXPECT_EQ(finished.count(), 1);
    // A choice is recorded even when the script is empty, so a click that still got through would
    // show up here.
    EXPECT_TRUE(dialogs.choiceOwners.empty());
  }
}

TEST_F(MainWindowTest, OwnerButtonDoesNothing) {
  // The script holds a name that would be accepted: if this button opened the choice, the window
  // would close and the checks below would fail.
  FakeDialogs dialogs({QStringLiteral("/data/juli.xlsx")});
  Window shown(dialogs);
  MainWindow& window = shown.window;
  QSignalSpy finished(&window, &MainWindow::finished);
  window.show();
  button(window, "ownerButton")->click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(dialogs.choiceOwners.empty());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_FALSE(window.filename().has_value());
}

// What a drag and the drop after it must bring. Taking the drag does not mean accepting the file:
// two workbooks are taken as a drag, and the drop then brings a box.
struct DropCase {
  const char* name;
  QList<QUrl> urls;
  bool taken;                           // the drag is accepted
  std::optional<const char*> boxTitle;  // the box the drop brings
  std::optional<const char*> accepted;
};

// Files dropped on the window count as chosen in the dialog; what is not a
// local file is not taken at all.
TEST_F(MainWindowTest, AFileDroppedOnTheWindowCountsAsChosen) {
  const DropCase cases[] = {
      {"Workbook",
       {QUrl::fromLocalFile(QString::fromUtf8("/data/Zo\xc3\xab/juli.xlsx"))},
       true,
       std::nullopt,
       "/data/Zo\xc3\xab/juli.xlsx"},
      {"CapitalExtension",
       {QUrl::fromLocalFile(QStringLiteral("/data/juli.XLSX"))},
       true,
       "Verkeerd bestand",
       std::nullopt},
      {"TwoWorkbooks",
       {QUrl::fromLocalFile(QStringLiteral("/data/juli.xlsx")),
        QUrl::fromLocalFile(QStringLiteral("/data/augustus.xlsx"))},
       true,
       "Te veel bestanden",
       std::nullopt},
      {"NotALocalFile",
       {QUrl(QStringLiteral("https://example.invalid/juli.xlsx"))},
       false,
       std::nullopt,
       std::nullopt},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDialogs dialogs;
    Window shown(dialogs);
    MainWindow& window = shown.window;
    QSignalSpy finished(&window, &MainWindow::finished);
    window.show();
    EXPECT_TRUE(window.acceptDrops());
    // Both events keep only a pointer to this data, so it has to outlive them.
    QMimeData mime;
    mime.setUrls(c.urls);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_EQ(enter.isAccepted(), c.taken);
    // Sent even when the drag was refused, to show that the drop by itself also leaves a non-local
    // address alone: no box, no filename, and the window stays open.
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);

    ASSERT_EQ(dialogs.boxes.size(), c.boxTitle ? 1u : 0u);
    if (c.boxTitle) {
      EXPECT_EQ(dialogs.boxes[0].title, QString::fromUtf8(*c.boxTitle));
      EXPECT_EQ(dialogs.boxes[0].owner, &window);
    }
    // A drop goes past the file dialog, so no choice may have been asked for.
    EXPECT_TRUE(dialogs.choiceOwners.empty());
    if (c.accepted) {
      ASSERT_TRUE(window.filename().has_value());
      EXPECT_EQ(window.filename()->u16string(), QString::fromUtf8(*c.accepted).toStdU16String());
      EXPECT_FALSE(window.isVisible());
      EXPECT_EQ(finished.count(), 1);
    } else {
      EXPECT_FALSE(window.filename().has_value());
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(finished.count(), 0);
    }
  }
}

// Start-up (the application made, the window built, shown and painted) leaves
// the temporary folder and the current folder as they were: the icon comes from
// memory. The session's runtime folder is set, as on a desktop, so the toolkit
// keeps its own things there. Run alone, as CTest runs it, the application is
// made inside the test.
TEST(MainWindowStartUpTest, WritesNoFile) {
  // The test stands outside MainWindowTest because that fixture's SetUp would make the application
  // before the folders below are in place. Only `folder` is inspected at the end; what lands in
  // `runtime` doesn't count.
  testing::TempDir folder;
  testing::TempDir runtime;
  const std::string icon = "icon bytes that must stay";
  {
    // Each stream is a temporary, closed and flushed at the end of its statement, so both files
    // are complete before start-up begins.
    std::ofstream(folder / "tessavir.ico", std::ios::binary) << icon;
    std::ofstream(folder / "logo.gif", std::ios::binary) << "gif";
  }
  const std::filesystem::path savedCurrent = std::filesystem::current_path();
  // An empty optional means the variable was not set at all, which must be restored by unsetting
  // it; an empty string would be a different state.
  std::map<std::string, std::optional<std::string>> savedEnvironment;
  for (const char* name : {"TMPDIR", "XDG_RUNTIME_DIR"}) {
    const char* value = std::getenv(name);
    // Copied into a string, because the pointer from getenv may no longer hold after the setenv
    // calls below.
    savedEnvironment[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  setenv("TMPDIR", folder.path().c_str(), 1);
  // A session that already has a runtime folder keeps it; only an unset or empty one is replaced.
  if (savedEnvironment["XDG_RUNTIME_DIR"].value_or("").empty())
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  std::filesystem::current_path(folder.path());

  // Comes after the changes of environment and folder, so that an application made here starts
  // under them.
  testing::ensureQtApplication();
  {
    FakeDialogs dialogs;
    Window shown(dialogs);
    MainWindow& window = shown.window;
    window.show();
    QCoreApplication::processEvents();
    (void)window.grab();
  }
  // The window has been destroyed by now; events left over from that get their turn before the
  // folder is read.
  QCoreApplication::processEvents();

  // Folder and environment belong to the whole process, so they are put back before the checks and
  // before `folder` goes out of scope.
  std::filesystem::current_path(savedCurrent);
  for (const auto& [name, value] : savedEnvironment) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  // The exact set of names is compared, so a file added and a file removed both fail.
  EXPECT_EQ(folder.names(), (std::set<std::string>{"logo.gif", "tessavir.ico"}));
  std::ifstream in(folder / "tessavir.ico", std::ios::binary);
  // An icon rewritten under its old name would pass the check on names, so its bytes are compared
  // as well.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), icon);
}

TEST_F(MainWindowTest, RunMainWindowEndsWithTheAcceptedWorkbookAfterDestroyingTheWindow) {
  FakeDialogs dialogs({QString(), QStringLiteral("/data/juli.xlsx")});
  bool sawWindow = false;
  // Queued first because runMainWindow blocks until the window ends. That also keeps the locals
  // captured by reference alive while the callback runs.
  QTimer::singleShot(0, [&] {
    // topLevelWidgets() returns a list of its own, so a window closing inside the loop does not
    // disturb the iteration.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<MainWindow*>(top)) {
        sawWindow = window->isVisible();
        // The first click meets the cancelled choice and leaves the window up; the second is given
        // the workbook and ends it.
        button(*window, "openButton")->click();
        button(*window, "openButton")->click();
        if (window->isVisible()) QCoreApplication::exit();  // still waiting: a fault; don't hang
      }
    }
  });
  QtFront front(dialogs);
  // The flow belongs to the test and not to the window, which is why the filename can still be
  // read once the window is gone.
  MainWindowFlow flow(front);
  front.runMainWindow(flow);
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(flow.filename(), std::filesystem::path("/data/juli.xlsx"));
  // Hidden windows are listed too, so this tells a destroyed window from one that is only closed.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    EXPECT_EQ(qobject_cast<MainWindow*>(top), nullptr) << "the main window still exists";
  }
}

}  // namespace
}  // namespace tv
