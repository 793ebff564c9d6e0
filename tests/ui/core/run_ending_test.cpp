/*
 * Checks how a finished run is brought to its end. runEnding() works out a box, a pause and an
 * exit status from a RunOutcome, taking the success text from the function it is given, and
 * endRun() then carries that out on a front and calls the pause function it is handed. The tests
 * pass a FakeFront and a pause that does not sleep, so that order and texts can be compared.
 * warningsQuestion() is tested beside them because it lists problems in the same form. Texts
 * depend on the language in use, which is shared by all tests in the process.
 */
#include "ui/core/run_ending.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/ui/core/fake_front.h"
#include "texts/texts.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
using testing::FakeFront;

// Stands in for the core's success report: names both files so the test sees
// that it was given the run's outcome.
Message fakeSuccessMessage(const RunOutcome& outcome) {
  return {"Dimona bestanden aangemaakt",
          "Volgende bestanden aangemaakt: \n\n" + outcome.dataFileName + "\n" + outcome.goFileName};
}

// A declined outcome gets the error message too, although no box may follow it. The Declined row
// thus shows that the message is ignored and not merely absent.
RunOutcome outcomeOf(RunOutcome::Kind kind) {
  RunOutcome outcome;
  outcome.kind = kind;
  if (kind == RunOutcome::Kind::kSuccess) {
    outcome.dataFileName = "FI.DIMN.SENDER.20240903.00007.T.1.1";
    outcome.goFileName = "GO.DIMN.SENDER.20240903.00007.T.1";
  } else {
    // The title's trailing blank is part of the text and must reach the box unchanged.
    outcome.message = {"Fout in Excel bestand ", "Rij 2 is onvolledig"};
  }
  return outcome;
}

struct EndingCase {
  const char* name;
  RunOutcome::Kind kind;
  const char* title;  // nullptr: no box
  const char* text;
  // Zero means that the pause function is not called at all, not that it is called with zero.
  std::chrono::milliseconds pause;
  int exitStatus;
};

std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << c.name; }

// The exit statuses do not follow the usual reading of zero as success: a success gives 1, a
// refusal or a declined question 0, and a failed write 2.
const EndingCase kEndingCases[] = {
    {"Success", RunOutcome::Kind::kSuccess, "Dimona bestanden aangemaakt",
     "Volgende bestanden aangemaakt: \n\nFI.DIMN.SENDER.20240903.00007.T.1.1\n"
     "GO.DIMN.SENDER.20240903.00007.T.1",
     0ms, 1},
    {"Refused", RunOutcome::Kind::kRefused, "Fout in Excel bestand ", "Rij 2 is onvolledig", 2000ms,
     0},
    {"WriteFailed", RunOutcome::Kind::kWriteFailed, "Fout in Excel bestand ", "Rij 2 is onvolledig",
     0ms, 2},
    // The question was the box; the pause and the status are a refusal's.
    {"Declined", RunOutcome::Kind::kDeclined, nullptr, nullptr, 2000ms, 0},
};

class RunEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(RunEndingTest, MapsTheOutcomeToItsBoxPauseAndExitStatus) {
  const EndingCase& c = GetParam();
  const RunEnding ending = runEnding(outcomeOf(c.kind), &fakeSuccessMessage);
  // Compares presence both ways: a missing box fails, and so does a box where the row has none.
  ASSERT_EQ(ending.box.has_value(), c.title != nullptr);
  if (ending.box) {
    EXPECT_EQ(ending.box->title, c.title);
    EXPECT_EQ(ending.box->text, c.text);
  }
  EXPECT_EQ(ending.pauseAfterBox, c.pause);
  EXPECT_EQ(ending.exitStatus, c.exitStatus);
}

TEST_P(RunEndingTest, ShowsTheBoxOnAHiddenOwnerThenPausesThenReturnsTheStatus) {
  const EndingCase& c = GetParam();
  FakeFront front;
  std::vector<std::chrono::milliseconds> pauses;
  // Takes the number of boxes at the moment of the pause. The final count alone could not show
  // whether the box came first.
  std::size_t boxesBeforePause = 0;
  const int status = endRun(runEnding(outcomeOf(c.kind), &fakeSuccessMessage), front,
                            [&](std::chrono::milliseconds d) {
                              boxesBeforePause = front.boxes.size();
                              pauses.push_back(d);
                            });
  EXPECT_EQ(status, c.exitStatus);
  const std::size_t boxes = c.title != nullptr ? 1 : 0;
  ASSERT_EQ(front.boxes.size(), boxes);
  if (boxes > 0) {
    EXPECT_EQ(front.boxes[0].title, c.title);
    EXPECT_EQ(front.boxes[0].text, c.text);
    // The run ends after the main window has closed, so the box needs the hidden window as its
    // owner.
    EXPECT_EQ(front.boxes[0].owner, BoxOwner::kHiddenWindow);
  }
  if (c.pause > 0ms) {
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{c.pause});
    // For Declined both numbers are zero: the pause comes without a box before it.
    EXPECT_EQ(boxesBeforePause, boxes) << "the pause comes after the box";
  } else {
    EXPECT_TRUE(pauses.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RunEndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The problems a run found, listed below its box after an empty line.
struct ListCase {
  const char* name;
  RunOutcome::Kind kind;
  std::size_t listed;     // problems in the outcome: "p1", "p2", ...
  // Added to the listed problems that do not fit in the box. With 12 listed and 1000 here, ten are
  // shown and the last line counts 2 + 1000 = 1002.
  std::size_t notListed;  // found beyond those
  std::string text;       // the box's text
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

// The text fakeSuccessMessage() builds from outcomeOf(kSuccess). It must be defined above
// kListCases, whose rows are built from it when the program starts.
const std::string kNamesText =
    "Volgende bestanden aangemaakt: \n\nFI.DIMN.SENDER.20240903.00007.T.1.1\n"
    "GO.DIMN.SENDER.20240903.00007.T.1";

// Ten and eleven problems mark the limit: ten are shown without a closing line, and the eleventh
// turns into a count of one. A failed write keeps its plain message even when problems were found.
const ListCase kListCases[] = {
    {"SuccessWithoutWarnings", RunOutcome::Kind::kSuccess, 0, 0, kNamesText},
    {"SuccessWithWarnings", RunOutcome::Kind::kSuccess, 2, 0, kNamesText + "\n\nLet op:\np1\np2"},
    {"SuccessWithTenWarnings", RunOutcome::Kind::kSuccess, 10, 0,
     kNamesText + "\n\nLet op:\np1\np2\np3\np4\np5\np6\np7\np8\np9\np10"},
    {"SuccessWithElevenWarnings", RunOutcome::Kind::kSuccess, 11, 0,
     kNamesText + "\n\nLet op:\np1\np2\np3\np4\np5\np6\np7\np8\np9\np10\n\u2026 en 1 andere"},
    {"SuccessWithWarningsNotListed", RunOutcome::Kind::kSuccess, 12, 1000,
     kNamesText + "\n\nLet op:\np1\np2\np3\np4\np5\np6\np7\np8\np9\np10\n\u2026 en 1002 andere"},
    {"RefusedAlone", RunOutcome::Kind::kRefused, 0, 0, "Rij 2 is onvolledig"},
    {"RefusedWithFurtherProblems", RunOutcome::Kind::kRefused, 3, 0,
     "Rij 2 is onvolledig\n\nOok gevonden:\np1\np2\np3"},
    {"RefusedWithMany", RunOutcome::Kind::kRefused, 15, 0,
     "Rij 2 is onvolledig\n\nOok gevonden:\np1\np2\np3\np4\np5\np6\np7\np8\np9\np10\n\u2026 en "
     "5 andere"},
    {"WriteFailedKeepsItsBox", RunOutcome::Kind::kWriteFailed, 2, 0, "Rij 2 is onvolledig"},
};

class RunEndingListTest : public ::testing::TestWithParam<ListCase> {};

// Checks the text twice, as runEnding() composes it and as endRun() shows it, so nothing may be
// added or cut on the way to the front.
TEST_P(RunEndingListTest, ListsTheProblemsBelowTheBox) {
  const ListCase& c = GetParam();
  RunOutcome outcome = outcomeOf(c.kind);
  for (std::size_t i = 1; i <= c.listed; ++i) {
    outcome.problems.push_back({Problem::Kind::kWaarschuwing, "p" + std::to_string(i)});
  }
  outcome.problemsNotListed = c.notListed;
  const RunEnding ending = runEnding(outcome, &fakeSuccessMessage);
  ASSERT_TRUE(ending.box.has_value());
  EXPECT_EQ(ending.box->text, c.text);

  FakeFront front;
  // The empty pause keeps the refused rows from really waiting their two seconds.
  endRun(ending, front, [](std::chrono::milliseconds) {});
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Problems, RunEndingListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunEndingTextTest, ListsEachProblemsDetailsUnderIt) {
  RunOutcome outcome = outcomeOf(RunOutcome::Kind::kRefused);
  // An error and a warning stand in one list under the same heading, in the order found. Details
  // are indented by two blanks, and a problem without details adds no line.
  outcome.problems = {{Problem::Kind::kFout, "p1", {"d1", "d2"}},
                      {Problem::Kind::kWaarschuwing, "p2"}};
  EXPECT_EQ(runEnding(outcome, &fakeSuccessMessage).box->text,
            "Rij 2 is onvolledig\n\nOok gevonden:\np1\n  d1\n  d2\np2");
}

// The question lists the warnings as the success box does, then the notes,
// then asks.
TEST(RunEndingTextTest, TheWarningsQuestionListsTheWarningsAndNotesThenAsks) {
  RunOutcome found = outcomeOf(RunOutcome::Kind::kSuccess);
  for (int i = 1; i <= 12; ++i) {
    found.problems.push_back({Problem::Kind::kWaarschuwing, "p" + std::to_string(i)});
  }
  // The limit of ten counts problems, not lines: with this detail the list has eleven lines, still
  // reaches p10, and leaves 12 - 10 = 2 for the count.
  found.problems[0].details = {"d1"};
  // Notes form a block of their own between the list and the question and do not add to the count.
  found.notes = {"n1", "n2"};
  const Question question = warningsQuestion(found);
  EXPECT_EQ(question.title, "Waarschuwingen in Excel bestand");
  EXPECT_EQ(question.text,
            "Let op:\np1\n  d1\np2\np3\np4\np5\np6\np7\np8\np9\np10\n\u2026 en 2 andere\n\nn1"
            "\nn2\n\nToch aanmaken?");
  EXPECT_EQ(question.yes, "Aanmaken");
  EXPECT_EQ(question.no, "Niet aanmaken");
}

// In French: the same question, its title, heading, count and buttons French.
TEST(RunEndingTextTest, TheWarningsQuestionInFrench) {
  ASSERT_EQ(useLanguage("fr"), "fr");
  // The language stays in force after the test. The destructor puts Dutch back even when an
  // assertion leaves early; otherwise later tests would meet French texts.
  const struct Back {
    ~Back() { useLanguage("nl"); }
  } back;
  RunOutcome found = outcomeOf(RunOutcome::Kind::kSuccess);
  // Eleven warnings leave one over, which checks the singular "1 autre". Without notes, the
  // question follows the list after a single empty line.
  for (int i = 1; i <= 11; ++i) {
    found.problems.push_back({Problem::Kind::kWaarschuwing, "p" + std::to_string(i)});
  }
  const Question question = warningsQuestion(found);
  EXPECT_EQ(question.title, "Avertissements dans le classeur Excel");
  EXPECT_EQ(question.text,
            "Attention :\np1\np2\np3\np4\np5\np6\np7\np8\np9\np10\n\u2026 et 1 autre\n\n"
            "Cr\u00e9er les fichiers malgr\u00e9 tout ?");
  EXPECT_EQ(question.yes, "Cr\u00e9er");
  EXPECT_EQ(question.no, "Ne pas cr\u00e9er");
}

TEST(RunEndingTextTest, CarriesTextsOutsideAsciiToTheBox) {
  FakeFront front;
  RunOutcome outcome;
  outcome.kind = RunOutcome::Kind::kWriteFailed;
  // The two escaped bytes are one letter in UTF-8 and must arrive at the front as the same two
  // bytes.
  outcome.message = {"Bestand niet geschreven", "Map C:/Zo\xc3\xab is niet schrijfbaar"};
  endRun(runEnding(outcome, &fakeSuccessMessage), front, [](std::chrono::milliseconds) {});
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].text, "Map C:/Zo\xc3\xab is niet schrijfbaar");
}

}  // namespace
}  // namespace tv
