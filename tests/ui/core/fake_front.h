#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/main_window_flow.h"
#include "ui/core/window_front.h"

namespace tv::testing {

// Answers the workbook choice from a script, records every box, and stands
// in for the main window: runMainWindow() plays `user` against the flow, as
// a person at the window would, and records whether the window existed.
class FakeFront final : public WindowFront {
 public:
  struct Box {
    BoxOwner owner;
    std::string title;
    std::string text;
    bool mainWindowUp;  // whether the main window existed when it was shown
  };

  // `answers`: one per choice in the dialog; nothing cancels it. Once they
  // are used up, every choice is cancelled.
  explicit FakeFront(std::deque<std::optional<std::filesystem::path>> answers = {})
      : answers_(std::move(answers)) {}

  void runMainWindow(MainWindowFlow& flow) override {
    ++windowsShown;
    mainWindowUp = true;
    flow.shown();
    if (!flow.gone() && user) user(flow);
    // A window that still waits when the user is done would wait for ever.
    windowStillWaiting = !flow.gone();
    mainWindowUp = false;
  }

  std::optional<std::filesystem::path> chooseWorkbook() override {
    ++choices;
    if (answers_.empty()) return std::nullopt;
    std::optional<std::filesystem::path> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  }

  void inform(BoxOwner owner, const Message& box) override {
    boxes.push_back({owner, box.title, box.text, mainWindowUp});
  }

  // Records the question, and answers it from `answers`: "no" once they
  // are used up.
  bool ask(BoxOwner owner, const Question& question) override {
    questions.push_back({owner, question, mainWindowUp});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // What the user does at the main window.
  std::function<void(MainWindowFlow&)> user;

  int windowsShown = 0;
  bool mainWindowUp = false;
  bool windowStillWaiting = false;
  int choices = 0;
  std::vector<Box> boxes;

  struct Asked {
    BoxOwner owner;
    Question question;
    bool mainWindowUp;
  };
  std::deque<bool> answers;  // to the questions, in turn
  std::vector<Asked> questions;

 private:
  std::deque<std::optional<std::filesystem::path>> answers_;
};

}  // namespace tv::testing
