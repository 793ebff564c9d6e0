/*
 * Plays scripted sessions against a MainWindowFlow and checks what it ends up holding: a workbook,
 * a set of answers or nothing. Each row of a table becomes one test: its clicks turn into dialog
 * answers queued in a FakeFront, its given paths go to the flow's constructor, and the fake window
 * then replays the actions in order. The boxes the front recorded and the flow's final state are
 * compared with the row. Two further tests call a flow that is already gone, because being gone is
 * final and late events must change nothing.
 */
#include "ui/core/main_window_flow.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8_path.h"
#include "tests/ui/core/fake_front.h"

namespace tv {
namespace {

using testing::FakeFront;

// What the user does at the waiting window: a click on "Open Excel bestand"
// answered in the dialog (nothing: cancelled), or files dropped on it.
struct Action {
  enum class Kind { kClick, kDrop } kind;
  // A click uses only the first entry, while a drop hands the whole list to the flow in one call.
  std::vector<const char*> files;  // kClick: the one chosen, or none
};

Action click(const char* chosen) { return {Action::Kind::kClick, {chosen}}; }
// The empty list is what the test below turns into an empty dialog answer, so it must stay
// distinct from a click that chose a file.
Action cancel() { return {Action::Kind::kClick, {}}; }
Action drop(std::vector<const char*> files) { return {Action::Kind::kDrop, std::move(files)}; }

using Box = std::pair<const char*, const char*>;  // title, text
const Box kNoFile{"Lege bestandsnaam", "Geen excel bestand gekozen"};
const Box kWrongFile{"Verkeerd bestand", "Geen .xlsx bestand gekozen"};
const Box kTooMany{"Te veel bestanden", "Meer dan één bestand gekozen; kies één .xlsx bestand"};

// Neither name ends in .xlsx and both begin with "FO.", so fakeIsAnswer() takes them for answers
// and they cannot pass as workbooks.
constexpr const char* kNotification = "/data/FO.NOTI.000123.20240903.00001.T.1.1";
constexpr const char* kAcknowledgement = "/data/FO.ACRF.000123.20240903.00001.T.1.1";

struct ChoiceCase {
  const char* name;
  std::vector<const char*> given;  // the program's arguments
  std::vector<Action> actions;
  std::vector<Box> boxes;  // every one owned by the main window, shown while it is up
  // Empty when the flow must end without a workbook. It then still waits, unless the row expects
  // answers.
  std::optional<const char*> accepted;
  // False where the given files already settle the choice in the constructor, so that the window
  // is never run.
  bool windowShown = true;
  // When this is filled, `accepted` is empty even if a workbook is in the list: a workbook that
  // comes with answers belongs to them and is not reported by filename().
  std::vector<const char*> answers = {};  // accepted as answers, with what came with them
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

// A row reads from left to right as a session. In AcceptedAfterCancelAndRefusal, three clicks
// consume three dialog answers: the empty one gives kNoFile, juli.xls gives kWrongFile, and
// juli.xlsx ends the wait without a box. The last two fields are left out where the window is
// shown and no answers are expected.
const ChoiceCase kChoiceCases[] = {
    // Through the dialog.
    {"Cancelled", {}, {cancel()}, {kNoFile}, std::nullopt},
    {"CapitalExtension", {}, {click("/data/juli.XLSX")}, {kWrongFile}, std::nullopt},
    {"OlderFormat", {}, {click("/data/juli.xls")}, {kWrongFile}, std::nullopt},
    {"NoExtension", {}, {click("/data/juli")}, {kWrongFile}, std::nullopt},
    {"OnlyDots", {}, {click("/data/.xlsx")}, {kWrongFile}, std::nullopt},
    {"Accepted", {}, {click("/data/Zo\xc3\xab/juli.xlsx")}, {}, "/data/Zo\xc3\xab/juli.xlsx"},
    {"AcceptedAfterCancelAndRefusal",
     {},
     {cancel(), click("/data/juli.xls"), click("/data/juli.xlsx")},
     {kNoFile, kWrongFile},
     "/data/juli.xlsx"},
    // Dropped on the window.
    {"DroppedWorkbook", {}, {drop({"C:/Lonen/juli.xlsx"})}, {}, "C:/Lonen/juli.xlsx"},
    {"DroppedCapitalExtension", {}, {drop({"/data/juli.XLSX"})}, {kWrongFile}, std::nullopt},
    {"DroppedTwoWorkbooks",
     {},
     {drop({"/data/juli.xlsx", "/data/augustus.xlsx"})},
     {kTooMany},
     std::nullopt},
    {"DroppedAfterCancel", {}, {cancel(), drop({"/data/juli.xlsx"})}, {kNoFile}, "/data/juli.xlsx"},
    {"ChosenAfterRefusedDrop",
     {},
     {drop({"/data/juli.xlsm"}), click("/data/juli.xlsx")},
     {kWrongFile},
     "/data/juli.xlsx"},
    // Handed to the program: "Open with", a drop on its icon.
    {"GivenWorkbookNeedsNoWindow", {"/data/juli.xlsx"}, {}, {}, "/data/juli.xlsx", false},
    {"GivenCapitalExtension", {"/data/juli.XLSX"}, {}, {kWrongFile}, std::nullopt},
    {"GivenTwoWorkbooks", {"/data/juli.xlsx", "/data/augustus.xlsx"}, {}, {kTooMany}, std::nullopt},
    {"ChosenAfterRefusedGiven",
     {"/data/juli.xls"},
     {click("/data/juli.xlsx")},
     {kWrongFile},
     "/data/juli.xlsx"},
    // The channel's answers (here: a name beginning with "FO.", or a folder).
    {"ChosenAnswer",
     {},
     {click(kNotification)},
     {},
     std::nullopt,
     true,
     {kNotification}},
    {"DroppedAnswersWithTheirWorkbook",
     {},
     {drop({kAcknowledgement, kNotification, "/data/juli.xlsx"})},
     {},
     std::nullopt,
     true,
     {kAcknowledgement, kNotification, "/data/juli.xlsx"}},
    {"DroppedAnswerWithAStranger",
     {},
     {drop({"/data/notities.txt", kNotification})},
     {},
     std::nullopt,
     true,
     {"/data/notities.txt", kNotification}},
    {"DroppedFolder", {}, {drop({"/data/antwoorden/"})}, {}, std::nullopt, true,
     {"/data/antwoorden/"}},
    {"GivenAnswersNeedNoWindow",
     {kNotification, kAcknowledgement},
     {},
     {},
     std::nullopt,
     false,
     {kNotification, kAcknowledgement}},
    {"AWorkbookNamedLikeAnAnswerIsAWorkbook",
     {},
     {drop({"/data/FO.NOTI.000123.20240903.00001.T.1.1.xlsx"})},
     {},
     "/data/FO.NOTI.000123.20240903.00001.T.1.1.xlsx"},
    {"TwoWorkbooksWithoutAnswersAreTooMany",
     {},
     {drop({"/data/juli.xlsx", "/data/FO.NOTI.x.xlsx"}), click("/data/juli.xlsx")},
     {kTooMany},
     "/data/juli.xlsx"},
};

// Answers, in the tests: a name beginning with "FO.", or a folder.
bool fakeIsAnswer(const std::filesystem::path& path) {
  // The whole text is needed for the folder check: a path such as "/data/antwoorden/" has an empty
  // filename(), so its last component cannot tell.
  const std::string text = utf8FromPath(path);
  return utf8FromPath(path.filename()).starts_with("FO.") || text.ends_with('/');
}

std::vector<std::filesystem::path> paths(const std::vector<const char*>& texts) {
  std::vector<std::filesystem::path> out;
  for (const char* text : texts) out.push_back(pathFromUtf8(text));
  return out;
}

class MainWindowFlowTest : public ::testing::TestWithParam<ChoiceCase> {};

// The same row drives both sides: first the dialog script is built from it, then the actions are
// replayed, and last the records are compared.
TEST_P(MainWindowFlowTest, TellsWhatIsWrongAndKeepsWaitingUntilOneXlsxIsChosen) {
  const ChoiceCase& c = GetParam();
  std::deque<std::optional<std::filesystem::path>> answers;
  for (const Action& action : c.actions) {
    // Drops open no dialog. An entry for one would shift the script, and the next click would get
    // the wrong file.
    if (action.kind != Action::Kind::kClick) continue;
    answers.push_back(action.files.empty() ? std::nullopt
                                           : std::optional(pathFromUtf8(action.files[0])));
  }
  // The front gets a copy, so answers.size() still gives the number of clicks after the front has
  // used up its own queue.
  FakeFront front(answers);
  std::size_t done = 0;
  front.user = [&](MainWindowFlow& flow) {
    for (const Action& action : c.actions) {
      // Each action but the last must leave the flow waiting. A failure here leaves only this
      // lambda, not the test; `done` then stays below the number of actions and the check after
      // the run fails as well.
      ASSERT_FALSE(flow.gone()) << "the window is gone before action " << done;
      if (action.kind == Action::Kind::kClick) {
        flow.callback();
      } else {
        flow.dropped(paths(action.files));
      }
      ++done;
    }
  };
  MainWindowFlow flow(front, paths(c.given), &fakeIsAnswer);
  // Given files are judged in the constructor, so the flow may be gone before there is a window.
  // Running the window regardless would count one in the rows that expect none.
  if (!flow.gone()) front.runMainWindow(flow);

  EXPECT_EQ(front.windowsShown, c.windowShown ? 1 : 0);
  EXPECT_EQ(done, c.actions.size());
  // Each click must open the dialog exactly once, and a drop or a given file must not open it at
  // all.
  EXPECT_EQ(static_cast<std::size_t>(front.choices), answers.size());
  // The loop indexes both lists, so a difference in length has to stop the test here.
  ASSERT_EQ(front.boxes.size(), c.boxes.size());
  for (std::size_t i = 0; i < c.boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(front.boxes[i].title, c.boxes[i].first);
    EXPECT_EQ(front.boxes[i].text, c.boxes[i].second);
    EXPECT_EQ(front.boxes[i].owner, BoxOwner::kMainWindow);
    // This matters most for refused given files: they are known in the constructor, but their box
    // has to wait until the window is up. A box shown from the constructor would be recorded with
    // false.
    EXPECT_TRUE(front.boxes[i].mainWindowUp);
  }
  // The flow is gone exactly when something was accepted; after nothing but refusals and cancels
  // it still waits.
  EXPECT_TRUE(flow.gone() == (c.accepted.has_value() || !c.answers.empty()));
  // The order counts too: the answers must come back as they were dropped or given. In the rows
  // without answers both lists are empty.
  EXPECT_EQ(flow.answers(), paths(c.answers));
  if (c.accepted) {
    ASSERT_TRUE(flow.filename().has_value());
    EXPECT_EQ(utf8FromPath(*flow.filename()), *c.accepted);
  } else {
    EXPECT_FALSE(flow.filename().has_value());
  }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Choices, MainWindowFlowTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindowFlowLeavingTest, VerlatenEndsTheWindowWithNothingChosenOnceAndForAll) {
  // The dialog has a valid workbook ready, so a click that still got through after leaving would
  // show up as a filename.
  FakeFront front({std::filesystem::path("/data/juli.xlsx")});
  MainWindowFlow flow(front);
  flow.shown();
  flow.verlaat();
  EXPECT_TRUE(flow.gone());
  EXPECT_FALSE(flow.filename().has_value());
  // Gone: nothing more happens.
  flow.callback();
  flow.dropped({"/data/juli.xlsx"});
  // A second shown() must be as harmless as the late click and drop before it.
  flow.shown();
  EXPECT_EQ(front.choices, 0);
  EXPECT_TRUE(front.boxes.empty());
  EXPECT_FALSE(flow.filename().has_value());
}

TEST(MainWindowFlowLeavingTest, AnAcceptedWorkbookStaysWhateverComesAfter) {
  FakeFront front({std::filesystem::path("/data/juli.xlsx")});
  MainWindowFlow flow(front);
  // The click comes without a shown() before it; the flow must accept the workbook all the same.
  flow.callback();
  ASSERT_TRUE(flow.gone());
  flow.verlaat();  // the close box, late
  flow.dropped({"/data/augustus.xlsx"});
  flow.callback();
  EXPECT_EQ(flow.filename(), std::filesystem::path("/data/juli.xlsx"));
  // One choice, although callback() ran twice: the second call must not open the dialog again.
  EXPECT_EQ(front.choices, 1);
  EXPECT_TRUE(front.boxes.empty());
}

}  // namespace
}  // namespace tv
