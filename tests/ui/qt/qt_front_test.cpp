/*
 * Runs QtFront against FakeDialogs, which records boxes, questions and file choices and hands back
 * prepared answers, so no dialog opens. The ending tests send a RunOutcome through runEnding() and
 * endRun() and compare the recorded box and the exit status. The others call the front directly.
 * Together they check that UTF-8 texts arrive whole as QString, and that the owner is the main
 * window or a hidden window, as the BoxOwner argument asks.
 */
#include "ui/qt/qt_front.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/qt/fake_dialogs.h"
#include "tests/ui/qt/qt_application.h"
#include "ui/core/run_ending.h"

namespace tv {
namespace {

using testing::FakeDialogs;

class QtFrontTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
};

// One way a run can end, with the title and text the user must see and the status endRun() must
// return.
struct EndingCase {
  const char* name;
  RunOutcome outcome;
  const char* title;
  const char* text;
  int exitStatus;
};

// GoogleTest prints the parameter of a failing case with this, so the report shows its name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << c.name; }

// The statuses differ for each kind: 1 for success, 0 for a refused workbook, 2 for a failed
// write. The blank at the end of the refused title is expected to reach the box unchanged.
const EndingCase kEndingCases[] = {
    {"Success",
     {RunOutcome::Kind::kSuccess,
      "FI.DIMN.SENDER.20240903.00007.T.1.1",
      "GO.DIMN.SENDER.20240903.00007.T.1",
      {}},
     "Dimona bestanden aangemaakt",
     "FI.DIMN.SENDER.20240903.00007.T.1.1\nGO.DIMN.SENDER.20240903.00007.T.1",
     1},
    {"Refused",
     {RunOutcome::Kind::kRefused, "", "", {"Fout in Excel bestand ", "Rij 2 is onvolledig"}},
     "Fout in Excel bestand ",
     "Rij 2 is onvolledig",
     0},
    {"WriteFailed",
     {RunOutcome::Kind::kWriteFailed,
      "",
      "",
      {"Bestand niet geschreven", "Map C:/Zo\xc3\xab is niet schrijfbaar"}},
     "Bestand niet geschreven",
     "Map C:/Zo\xc3\xab is niet schrijfbaar",
     2},
};

class QtFrontEndingTest : public QtFrontTest, public ::testing::WithParamInterface<EndingCase> {};

// Each box of the run is owned by a top-level window of its own that is never
// shown; the texts reach Qt whole, letters outside ASCII included.
TEST_P(QtFrontEndingTest, ShowsTheRunsBoxOnAHiddenOwner) {
  const EndingCase& c = GetParam();
  FakeDialogs dialogs;
  QtFront front(dialogs);
  // Joins the two file names with a line break, which gives the two-line text expected in the
  // success case.
  const auto successMessage = [](const RunOutcome& o) {
    return Message{"Dimona bestanden aangemaakt", o.dataFileName + "\n" + o.goFileName};
  };
  // The last argument takes a duration and does nothing, so a pause asked for through it costs the
  // test no time.
  EXPECT_EQ(endRun(runEnding(c.outcome, successMessage), front, [](std::chrono::milliseconds) {}),
            c.exitStatus);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].title, QString::fromUtf8(c.title));
  EXPECT_EQ(dialogs.boxes[0].text, QString::fromUtf8(c.text));
  // The pointer is only compared with null and not followed; the facts about the owner come from
  // what the fake recorded.
  EXPECT_NE(dialogs.boxes[0].owner, nullptr);
  EXPECT_TRUE(dialogs.boxes[0].ownerIsWindow);
  EXPECT_FALSE(dialogs.boxes[0].ownerVisible);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, QtFrontEndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtFrontTest, TheChoicesBoxesAndDialogAreOwnedByTheMainWindow) {
  // The fake hands out these choices in order: first a path with letters outside ASCII, then the
  // cancelled dialog, which must come back as nullopt.
  FakeDialogs dialogs({QString::fromUtf16(u"C:/Users/Zo\u00eb/l\u00f3nen juli.xlsx"), QString()});
  QtFront front(dialogs);
  QWidget window;
  front.setMainWindow(&window);
  EXPECT_EQ(front.chooseWorkbook()->u16string(), u"C:/Users/Zo\u00eb/l\u00f3nen juli.xlsx");
  EXPECT_EQ(front.chooseWorkbook(), std::nullopt);  // cancelled
  front.inform(BoxOwner::kMainWindow, {"Verkeerd bestand", "Geen .xlsx bestand gekozen"});
  EXPECT_EQ(dialogs.choiceOwners, (std::vector<QWidget*>{&window, &window}));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].owner, &window);
  EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Verkeerd bestand"));
}

// The question before a pair with warnings is written: on a hidden
// top-level owner, its texts whole, the answer handed back.
TEST_F(QtFrontTest, AsksTheQuestionOnAHiddenOwner) {
  // Both answers are tried, so a front that returns a constant fails. Each round has its own fake,
  // which keeps the expected count of questions at one.
  for (const bool answer : {true, false}) {
    FakeDialogs dialogs;
    dialogs.answers = {answer};
    QtFront front(dialogs);
    EXPECT_EQ(front.ask(BoxOwner::kHiddenWindow,
                        {"Waarschuwingen in Excel bestand", "Let op:\nZo\xc3\xab\n\nToch aanmaken?",
                         "Aanmaken", "Niet aanmaken"}),
              answer);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    const auto& asked = dialogs.questions[0];
    EXPECT_EQ(asked.box.title, QStringLiteral("Waarschuwingen in Excel bestand"));
    EXPECT_EQ(asked.box.text, QString::fromUtf8("Let op:\nZo\xc3\xab\n\nToch aanmaken?"));
    EXPECT_EQ(asked.yes, QStringLiteral("Aanmaken"));
    EXPECT_EQ(asked.no, QStringLiteral("Niet aanmaken"));
    EXPECT_NE(asked.box.owner, nullptr);
    EXPECT_TRUE(asked.box.ownerIsWindow);
    EXPECT_FALSE(asked.box.ownerVisible);
    // A question must not be recorded as a plain box as well.
    EXPECT_TRUE(dialogs.boxes.empty());
  }
}

}  // namespace
}  // namespace tv
