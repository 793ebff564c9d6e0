/*
 * Runs runApp from start to exit status over a QtFront whose dialogs are scripted by FakeDialogs
 * and whose conversion is replaced by Recorder. Since runApp blocks while the window is up, a test
 * that plays the user must queue its clicks on a zero timer beforehand; they then fire inside the
 * event loop that runApp starts. Recorder notes, at the moment of the run, whether a main window
 * still exists, which is how the tests prove the order of destroying and converting. What remains
 * is read afterwards from the recorded boxes, runs and pauses.
 */
#include "ui/core/app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "tests/ui/core/road_cases.h"
#include "tests/ui/qt/fake_dialogs.h"
#include "tests/ui/qt/qt_application.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_front.h"

namespace tv {
namespace {

using testing::FakeDialogs;

MainWindow* findMainWindow() {
  // Hidden top-level widgets are listed too, so a null result means the window is destroyed, not
  // merely closed.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<MainWindow*>(top)) return window;
  }
  return nullptr;
}

// What the user does once the window is up; afterwards the window must be gone.
void onceShown(std::function<void(MainWindow&)> act) {
  // The callback owns `act`, because onceShown has returned long before the timer fires.
  QTimer::singleShot(0, [act = std::move(act)] {
    MainWindow* window = findMainWindow();
    ASSERT_NE(window, nullptr);
    act(*window);
    if (window->isVisible()) QCoreApplication::exit();  // still waiting: a fault; don't hang
  });
}

void click(MainWindow& window, const char* name) {
  // click() runs the connected slots before it returns, so the boxes it brings are already
  // recorded on the next line.
  window.findChild<QPushButton*>(QLatin1StringView(name))->click();
}

// Records what the road asks of the conversion.
struct Recorder {
  RunOutcome outcome;
  std::vector<std::filesystem::path> runs;
  bool windowExistedDuringRun = false;
  std::vector<std::chrono::milliseconds> pauses;

  // The callbacks hold `this`: the recorder must stay alive and in place for as long as the
  // returned calls are used.
  AppCalls calls() {
    return {
        .runConversion =
            [this](const std::filesystem::path& workbook, const ConfirmWarnings& confirm) {
              runs.push_back(workbook);
              windowExistedDuringRun = findMainWindow() != nullptr;
              return testing::askedAsTheRunAsks(outcome, confirm);
            },
        .successMessage = &testing::roadSuccessMessage,
        .pause = [this](std::chrono::milliseconds d) { pauses.push_back(d); },
    };
  }
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
};

TEST_F(AppTest, LeavingEndsWithStatusZeroAndConvertsNothing) {
  const struct {
    const char* way;
    void (*leave)(MainWindow&);
  } ways[] = {
      {"Verlaten", [](MainWindow& w) { click(w, "leaveButton"); }},
      {"close box",
       [](MainWindow& w) {
         // The event goes to the native window, which exists only once the widget has been shown.
         QCloseEvent close;
         QCoreApplication::sendEvent(w.windowHandle(), &close);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // Everything is made anew for each way of leaving, so the empty lists below speak of that way
    // alone.
    FakeDialogs dialogs;
    QtFront front(dialogs);
    Recorder recorder;
    onceShown(way.leave);
    EXPECT_EQ(runApp(front, recorder.calls()), 0);
    EXPECT_TRUE(recorder.runs.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(recorder.pauses.empty());
    EXPECT_EQ(findMainWindow(), nullptr);
  }
}

using testing::kRoadCases;
using testing::RoadCase;

class AppRoadTest : public AppTest, public ::testing::WithParamInterface<RoadCase> {};

// A cancel and a refused choice first, then a good one: the run gets exactly
// that path, only once the window is destroyed, and its ending decides the status.
TEST_P(AppRoadTest, RunsTheAcceptedWorkbookAfterTheWindowIsGone) {
  const RoadCase& c = GetParam();
  const QString workbook = QString::fromUtf16(u"/data/Zo\u00eb/juli 2024.xlsx");
  // One answer per click: the empty string cancels, the capital extension is refused because case
  // counts, and the third is accepted.
  FakeDialogs dialogs({QString(), QStringLiteral("/data/juli.XLSX"), workbook});
  Recorder recorder;
  recorder.outcome = c.outcome;
  onceShown([](MainWindow& w) {
    for (int i = 0; i < 3; ++i) click(w, "openButton");
  });

  QtFront front(dialogs);
  EXPECT_EQ(runApp(front, recorder.calls()), c.exitStatus);

  ASSERT_EQ(recorder.runs.size(), 1u);
  // Compared in UTF-16, so the accented letter is checked whatever the narrow encoding of paths
  // is.
  EXPECT_EQ(recorder.runs[0].u16string(), workbook.toStdU16String());
  EXPECT_FALSE(recorder.windowExistedDuringRun);
  // Two refusals and then the ending; the size is asserted first because the lines below index up
  // to 2.
  ASSERT_EQ(dialogs.boxes.size(), 3u);
  EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Geen excel bestand gekozen"));
  EXPECT_EQ(dialogs.boxes[1].text, QStringLiteral("Geen .xlsx bestand gekozen"));
  EXPECT_EQ(dialogs.boxes[2].title, QString::fromUtf8(c.endingTitle));
  EXPECT_EQ(dialogs.boxes[2].text, QString::fromUtf8(c.endingText));
  EXPECT_TRUE(dialogs.boxes[2].ownerIsWindow);
  EXPECT_FALSE(dialogs.boxes[2].ownerVisible);
  EXPECT_EQ(recorder.pauses.size(), c.pauses);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AppRoadTest, ::testing::ValuesIn(kRoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Open with", a drop on the program's icon: the window is never made.
TEST_F(AppTest, AGivenWorkbookIsConvertedWithoutTheWindow) {
  FakeDialogs dialogs;
  QtFront front(dialogs);
  Recorder recorder;
  recorder.outcome = kRoadCases[0].outcome;
  bool windowMade = false;
  // `windowMade` is captured by reference, so this timer must have fired before the test returns.
  QTimer::singleShot(0, [&] { windowMade = findMainWindow() != nullptr; });
  EXPECT_EQ(runApp(front, recorder.calls(), {"/data/juli.xlsx"}), 1);
  EXPECT_EQ(recorder.runs, std::vector<std::filesystem::path>{"/data/juli.xlsx"});
  EXPECT_FALSE(recorder.windowExistedDuringRun);
  EXPECT_FALSE(windowMade);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Dimona bestanden aangemaakt"));
  EXPECT_FALSE(dialogs.boxes[0].ownerVisible);
  // Without this turn a timer still pending would fire in a later test and write to a local that
  // is gone.
  QCoreApplication::processEvents();  // the timer's turn, after the road
}

TEST_F(AppTest, AGivenFileThatIsNoWorkbookIsToldOfOnceTheWindowIsUp) {
  FakeDialogs dialogs;
  QtFront front(dialogs);
  Recorder recorder;
  // After the window's own first turn, in which it tells of the given file.
  QTimer::singleShot(0, [] { onceShown([](MainWindow& w) { click(w, "leaveButton"); }); });
  // A refused file does not end the program: the status 0 comes from the later click on the leave
  // button.
  EXPECT_EQ(runApp(front, recorder.calls(), {"/data/juli.xls"}), 0);
  EXPECT_TRUE(recorder.runs.empty());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Verkeerd bestand"));
  EXPECT_TRUE(dialogs.boxes[0].ownerIsWindow);
  EXPECT_TRUE(dialogs.boxes[0].ownerVisible);  // the main window, up behind it
}

}  // namespace
}  // namespace tv
