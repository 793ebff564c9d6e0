#include "ui/core/window_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/ui/core/fake_front.h"
#include "texts/texts.h"
#include "ui/core/run_ending.h"
#include "ui/core/window_texts.h"

namespace tv {
namespace {

using testing::FakeFront;
using Paths = std::vector<std::filesystem::path>;

// A toolkit's part played by the test: the arguments before and after the
// toolkit starts, what was printed and reported, and whether it started.
struct FakeToolkit {
  Paths before;
  Paths after;
  std::function<void()> onStart = [] {};  // may throw, as a toolkit can
  FakeFront front;
  bool started = false;
  std::string printed;
  std::vector<Message> reported;

  WindowProgram program() {
    return {
        .version = "9.8.7",
        .arguments = [this] { return started ? after : before; },
        .print = [this](std::string_view line) { printed += line; },
        .withFront =
            [this](const std::function<int(WindowFront&)>& run) {
              started = true;
              onStart();
              return run(front);
            },
        .reportUnexpected = [this](const Message& failure) { reported.push_back(failure); },
    };
  }
};

// The window's calls: every run ends in a write failure (exit status 2),
// and the workbooks run are kept.
struct Runs {
  Paths workbooks;
  AppCalls calls() {
    return {
        .runConversion =
            [this](const std::filesystem::path& workbook, const ConfirmWarnings&) {
              workbooks.push_back(workbook);
              RunOutcome outcome;
              outcome.kind = RunOutcome::Kind::kWriteFailed;
              outcome.message = {"title", "text"};
              return outcome;
            },
        .successMessage = [](const RunOutcome&) { return Message{}; },
        .pause = [](std::chrono::milliseconds) {},
    };
  }
};

// The language the program chooses is put back after each test.
class WindowProgramTest : public ::testing::Test {
 protected:
  ~WindowProgramTest() override { useLanguage(language_); }

 private:
  std::string language_{languageInUse()};
};

TEST_F(WindowProgramTest, VersionAloneIsPrintedWithoutStartingTheToolkit) {
  FakeToolkit toolkit;
  toolkit.before = {"--version"};
  Runs runs;
  EXPECT_EQ(runWindowProgram(toolkit.program(), runs.calls()), 0);
  EXPECT_EQ(toolkit.printed, "tessavir 9.8.7\n");
  EXPECT_FALSE(toolkit.started);
  EXPECT_TRUE(runs.workbooks.empty());
}

TEST_F(WindowProgramTest, TheWindowTakesTheFilesLeftOnceTheToolkitHasStarted) {
  // As Qt takes "-platform offscreen" out of the arguments.
  FakeToolkit toolkit;
  toolkit.before = {"-platform", "offscreen", "dimona.xlsx"};
  toolkit.after = {"dimona.xlsx"};
  Runs runs;
  EXPECT_EQ(runWindowProgram(toolkit.program(), runs.calls()), kExitWriteFailed);
  EXPECT_TRUE(toolkit.started);
  EXPECT_EQ(runs.workbooks, Paths{"dimona.xlsx"});
  EXPECT_EQ(toolkit.printed, "");
  EXPECT_TRUE(toolkit.reported.empty());
  ASSERT_EQ(toolkit.front.boxes.size(), 1u);
  EXPECT_EQ(toolkit.front.boxes[0].title, "title");
}

TEST_F(WindowProgramTest, WithoutFilesTheWindowIsShownUntilTheUserLeaves) {
  FakeToolkit toolkit;
  toolkit.front.user = [](MainWindowFlow& flow) { flow.verlaat(); };
  Runs runs;
  EXPECT_EQ(runWindowProgram(toolkit.program(), runs.calls()), kExitLeft);
  EXPECT_EQ(toolkit.front.windowsShown, 1);
  EXPECT_TRUE(runs.workbooks.empty());
}

TEST_F(WindowProgramTest, AFailureNothingForesawIsReported) {
  const struct {
    const char* name;
    std::function<void()> failure;
    std::string what;  // empty: the unknown cause
  } cases[] = {
      {"an exception", [] { throw std::runtime_error("no display"); }, "no display"},
      {"something else thrown", [] { throw 42; }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeToolkit toolkit;
    toolkit.onStart = c.failure;
    Runs runs;
    EXPECT_EQ(runWindowProgram(toolkit.program(), runs.calls()), kExitUnexpected);
    EXPECT_TRUE(runs.workbooks.empty());
    // In the language the program chose.
    const std::string what = c.what.empty() ? std::string(tr(texts::kUnknownCause)) : c.what;
    ASSERT_EQ(toolkit.reported.size(), 1u);
    EXPECT_EQ(toolkit.reported[0].title, tr(texts::kUnexpectedFailureTitle));
    EXPECT_EQ(toolkit.reported[0].text, std::string(tr(texts::kUnexpectedFailure)) + what);
  }
}

}  // namespace
}  // namespace tv
