/*
 * Tests the program's road from start to exit status, with a fake front for windows and boxes and
 * a Recorder for the work behind them. A test sets the user's actions on FakeFront and the outcome
 * the Recorder is to hand back, calls runApp(), and then reads what both have noted. Work must
 * start only once the main window is gone, so the Recorder looks at the front's state at the
 * moment it is called. A conversion that succeeds ends with status 1, leaving with 0.
 */
#include "ui/core/app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "tests/ui/core/fake_front.h"
#include "tests/ui/core/road_cases.h"

namespace tv {
namespace {

using testing::FakeFront;

// Records what the road asks of the conversion.
struct Recorder {
  // Keeps a reference, so the front must be declared before the recorder and outlive it.
  explicit Recorder(const FakeFront& front) : front_(front) {}

  // Set by the test before runApp(); the conversion call reads it when it runs, not when calls()
  // is made.
  RunOutcome outcome;
  std::vector<std::filesystem::path> runs;
  // Written by both the conversion and the reading of answers. It starts false, so a check for
  // false says something only beside a check that a run took place.
  bool windowUpDuringRun = false;
  std::vector<std::chrono::milliseconds> pauses;
  AnswersOutcome answersOutcome;
  std::vector<std::vector<std::filesystem::path>> answersRead;

  // The lambdas hold `this`, so the Recorder must stay where it is for as long as the returned
  // calls are in use.
  AppCalls calls() {
    return {
        .runConversion =
            [this](const std::filesystem::path& workbook, const ConfirmWarnings& confirm) {
              runs.push_back(workbook);
              windowUpDuringRun = front_.mainWindowUp;
              return testing::askedAsTheRunAsks(outcome, confirm);
            },
        .successMessage = &testing::roadSuccessMessage,
        .pause = [this](std::chrono::milliseconds d) { pauses.push_back(d); },
        // Answers: a name beginning with "FO.".
        .isAnswer =
            [](const std::filesystem::path& path) {
              return path.filename().string().starts_with("FO.");
            },
        .readAnswers =
            [this](const std::vector<std::filesystem::path>& files) {
              answersRead.push_back(files);
              windowUpDuringRun = front_.mainWindowUp;
              return answersOutcome;
            },
        .answersMessage =
            [](const AnswersOutcome& o) {
              // The text is just the count, so a test can see that its own outcome reached the
              // box.
              return Message{"Dimona-antwoorden gelezen", std::to_string(o.answersFound)};
            },
    };
  }

 private:
  const FakeFront& front_;
};

TEST(AppTest, LeavingEndsWithStatusZeroAndConvertsNothing) {
  FakeFront front;
  front.user = [](MainWindowFlow& flow) { flow.verlaat(); };
  Recorder recorder(front);
  EXPECT_EQ(runApp(front, recorder.calls()), 0);
  EXPECT_EQ(front.windowsShown, 1);
  EXPECT_TRUE(recorder.runs.empty());
  EXPECT_TRUE(front.boxes.empty());
  EXPECT_TRUE(recorder.pauses.empty());
}

using testing::kRoadCases;
using testing::RoadCase;

class AppRoadTest : public ::testing::TestWithParam<RoadCase> {};

// A cancel and a refused choice first, then a good one: the run gets exactly
// that path, only once the window is gone, and its ending decides the status.
TEST_P(AppRoadTest, RunsTheAcceptedWorkbookAfterTheWindowIsGone) {
  const RoadCase& c = GetParam();
  // A letter outside ASCII and a blank, to see that the path reaches the run unchanged.
  const std::filesystem::path workbook = pathFromUtf8("/data/Zo\xc3\xab/juli 2024.xlsx");
  // One entry per choice: cancelled, refused because the extension is in capitals, accepted.
  // callback() is called three times to match.
  FakeFront front({std::nullopt, std::filesystem::path("/data/juli.XLSX"), workbook});
  front.user = [](MainWindowFlow& flow) {
    for (int i = 0; i < 3; ++i) flow.callback();
  };
  Recorder recorder(front);
  recorder.outcome = c.outcome;

  EXPECT_EQ(runApp(front, recorder.calls()), c.exitStatus);

  ASSERT_EQ(recorder.runs.size(), 1u);
  EXPECT_EQ(recorder.runs[0], workbook);
  EXPECT_FALSE(recorder.windowUpDuringRun);
  // Two boxes for the failed choices and one for the ending. ASSERT stops the test here, before an
  // index could go past the end.
  ASSERT_EQ(front.boxes.size(), 3u);
  EXPECT_EQ(front.boxes[0].text, "Geen excel bestand gekozen");
  EXPECT_EQ(front.boxes[1].text, "Geen .xlsx bestand gekozen");
  EXPECT_EQ(front.boxes[2].title, c.endingTitle);
  EXPECT_EQ(front.boxes[2].text, c.endingText);
  EXPECT_EQ(front.boxes[2].owner, BoxOwner::kHiddenWindow);
  EXPECT_FALSE(front.boxes[2].mainWindowUp);
  EXPECT_EQ(recorder.pauses.size(), c.pauses);
}

// GoogleTest builds the test names from these, so each road case needs a unique name of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Outcomes, AppRoadTest, ::testing::ValuesIn(kRoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Open with" and a drop on the program's icon: the window is not needed.
TEST(AppTest, AGivenWorkbookIsConvertedWithoutTheWindow) {
  // No user action is set, as no window should come up to need one.
  FakeFront front;
  Recorder recorder(front);
  recorder.outcome = kRoadCases[0].outcome;
  EXPECT_EQ(runApp(front, recorder.calls(), {"C:/Lonen/juli.xlsx"}), 1);
  EXPECT_EQ(front.windowsShown, 0);
  EXPECT_EQ(recorder.runs, std::vector<std::filesystem::path>{"C:/Lonen/juli.xlsx"});
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].title, "Dimona bestanden aangemaakt");
  EXPECT_EQ(front.boxes[0].owner, BoxOwner::kHiddenWindow);
}

// An .xls file does not go to the conversion: the window comes up after all, the box belongs to
// it, and the user can still leave with status 0.
TEST(AppTest, AGivenFileThatIsNoWorkbookIsToldOfInTheWindow) {
  FakeFront front;
  front.user = [](MainWindowFlow& flow) { flow.verlaat(); };
  Recorder recorder(front);
  EXPECT_EQ(runApp(front, recorder.calls(), {"C:/Lonen/juli.xls"}), 0);
  EXPECT_EQ(front.windowsShown, 1);
  EXPECT_TRUE(recorder.runs.empty());
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].title, "Verkeerd bestand");
  EXPECT_EQ(front.boxes[0].owner, BoxOwner::kMainWindow);
  EXPECT_TRUE(front.boxes[0].mainWindowUp);
}

// A pair with warnings: the question first, on a hidden owner once the window
// is gone; "Aanmaken" writes and ends as a success, "Niet aanmaken" (the
// default, and Escape's) writes nothing and ends as a refusal ends.
TEST(AppTest, AsksBeforeWritingAPairWithWarnings) {
  using namespace std::chrono_literals;
  // `boxes` counts the plain boxes only; questions are kept apart. Refusing gives no box but one
  // pause of 2000 ms, and status 0; agreeing gives the success box, no pause, and status 1.
  const struct {
    const char* name;
    bool answer;
    int exitStatus;
    std::size_t boxes;
    std::vector<std::chrono::milliseconds> pauses;
  } cases[] = {
      {"Aanmaken", true, 1, 1, {}},
      {"Niet aanmaken", false, 0, 0, {2000ms}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFront front({std::filesystem::path("/data/juli.xlsx")});
    front.user = [](MainWindowFlow& flow) { flow.callback(); };
    // One answer for the one question expected.
    front.answers = {c.answer};
    Recorder recorder(front);
    recorder.outcome = testing::successWithWarnings();

    EXPECT_EQ(runApp(front, recorder.calls()), c.exitStatus);

    ASSERT_EQ(front.questions.size(), 1u);
    const auto& asked = front.questions[0];
    EXPECT_EQ(asked.owner, BoxOwner::kHiddenWindow);
    EXPECT_FALSE(asked.mainWindowUp);
    EXPECT_EQ(asked.question.title, "Waarschuwingen in Excel bestand");
    EXPECT_EQ(asked.question.text, testing::kWarningsQuestionText);
    EXPECT_EQ(asked.question.yes, "Aanmaken");
    EXPECT_EQ(asked.question.no, "Niet aanmaken");
    ASSERT_EQ(front.boxes.size(), c.boxes);
    // After a refusal the list is empty, so there is no first box to look at.
    if (c.boxes > 0) {
      EXPECT_EQ(front.boxes[0].title, "Dimona bestanden aangemaakt");
    }
    EXPECT_EQ(recorder.pauses, c.pauses);
  }
}

// An outcome without warnings must pass straight on, with the success box as the only thing shown.
TEST(AppTest, AsksNothingOfAPairWithoutWarnings) {
  FakeFront front;
  Recorder recorder(front);
  recorder.outcome = kRoadCases[0].outcome;
  EXPECT_EQ(runApp(front, recorder.calls(), {"/data/juli.xlsx"}), 1);
  EXPECT_TRUE(front.questions.empty());
  ASSERT_EQ(front.boxes.size(), 1u);
}

// Answers chosen, dropped or handed to the program: read once the window is
// gone, with whatever came with them; their box on a hidden owner; the exit
// status as tessavir-answers gives it. Nothing is converted.
TEST(AppTest, ReadsTheAnswersChosenAndEndsAsTheirReadingSays) {
  // Here 0 means accepted, unlike the conversion, where success ends with 1.
  const struct {
    AnswersOutcome::Kind kind;
    int exitStatus;
  } cases[] = {{AnswersOutcome::Kind::kAccepted, 0},
               {AnswersOutcome::Kind::kNotAccepted, 1},
               {AnswersOutcome::Kind::kFailed, 3}};
  // One answer and one workbook. The one answer decides for the whole drop: both paths go to the
  // reading, in their order, and the workbook is not converted.
  const std::vector<std::filesystem::path> dropped = {
      "/data/FO.NOTI.000123.20240903.00001.T.1.1", "/data/juli.xlsx"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitStatus);
    FakeFront front;
    front.user = [&](MainWindowFlow& flow) { flow.dropped(dropped); };
    Recorder recorder(front);
    recorder.answersOutcome.kind = c.kind;
    recorder.answersOutcome.answersFound = 1;
    EXPECT_EQ(runApp(front, recorder.calls()), c.exitStatus);
    EXPECT_EQ(recorder.answersRead, std::vector<std::vector<std::filesystem::path>>{dropped});
    EXPECT_FALSE(recorder.windowUpDuringRun);
    EXPECT_TRUE(recorder.runs.empty());
    EXPECT_TRUE(recorder.pauses.empty());
    ASSERT_EQ(front.boxes.size(), 1u);
    EXPECT_EQ(front.boxes[0].title, "Dimona-antwoorden gelezen");
    EXPECT_EQ(front.boxes[0].text, "1");
    EXPECT_EQ(front.boxes[0].owner, BoxOwner::kHiddenWindow);
    EXPECT_FALSE(front.boxes[0].mainWindowUp);
  }
}

TEST(AppTest, AnswersHandedToTheProgramNeedNoWindow) {
  FakeFront front;
  Recorder recorder(front);
  const std::vector<std::filesystem::path> given = {"C:/Dimona/FO.ACRF.000123.20240903.00001.T.1.1",
                                                    "C:/Dimona/FO.NOTI.000123.20240903.00001.T.1.1"};
  // answersOutcome stays at its default here, for which status 0 is expected.
  EXPECT_EQ(runApp(front, recorder.calls(), given), 0);
  EXPECT_EQ(front.windowsShown, 0);
  // Both files must arrive in a single reading, in the order given, not in one reading per file.
  EXPECT_EQ(recorder.answersRead, std::vector<std::vector<std::filesystem::path>>{given});
  ASSERT_EQ(front.boxes.size(), 1u);
}

}  // namespace
}  // namespace tv
