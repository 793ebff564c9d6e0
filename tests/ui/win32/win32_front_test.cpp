// Win32Front's question before a pair with warnings is written, answered as a
// person would: the box is read on the screen while it is up (title, text,
// buttons, the default, the icon, the owner) and answered from another thread
// by each of its buttons, Escape, Enter and the close box.

#include "ui/win32/win32_front.h"

#include <windows.h>
// objbase.h needs windows.h first.
#include <gtest/gtest.h>
#include <objbase.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "base/wide_text.h"
#include "tests/windows/shown_box.h"
#include "ui/core/window_texts.h"

namespace tv {
namespace {

using testing::BoxIcon;
using testing::ShownBox;

// The question as the run asks it (ui/core/run_ending.h), with a line of
// each kind a box must carry whole: accents, quotes and an indented detail.
Question question() {
  return {std::string(texts::kWarningsQuestionTitle),
          "Let op:\n"
          "Lijn 8: 85073003329 is geen geldig rijksregisternummer (controlegetal).\n"
          "  Kolom D: \"arbeider\" is niet \"Arbeider\"; Zoë wordt als bediende aangegeven.\n"
          "\n"
          "Toch aanmaken?",
          std::string(texts::kCreateButton), std::string(texts::kDontCreateButton)};
}

std::wstring withoutReturns(std::wstring text) {
  std::erase(text, L'\r');
  return text;
}

// What the person does once the box is up.
using Hand = std::function<void(HWND box, const ShownBox& shown)>;

// Presses `key` where the box's thread has the keyboard, as a keyboard would.
void pressKey(HWND box, WPARAM key) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
  HWND target = info.hwndFocus != nullptr ? info.hwndFocus : box;
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// Clicks the box's button labelled `label`.
void clickButton(HWND box, const std::wstring& label) {
  for (HWND child : testing::childrenOf(box)) {
    if (_wcsicmp(testing::classOf(child).c_str(), L"Button") == 0 &&
        testing::textOf(child) == label) {
      SendMessageW(child, BM_CLICK, 0, 0);
      return;
    }
  }
  ADD_FAILURE() << "no button " << utf8FromWide(label);
}

// Waits on another thread for this program's box titled as the question,
// reads it, then answers it with `hand`. If the box stays up after that, it
// is closed, so that the test ends.
class Person {
 public:
  explicit Person(Hand hand)
      : thread_([this, hand] {
          const std::wstring title = wideFromUtf8(texts::kWarningsQuestionTitle);
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
          while (box_ == nullptr && std::chrono::steady_clock::now() < deadline) {
            HWND found = testing::findTopLevel(title);
            DWORD process = 0;
            if (found != nullptr) GetWindowThreadProcessId(found, &process);
            if (process == GetCurrentProcessId()) {
              box_ = found;
            } else {
              Sleep(50);
            }
          }
          if (box_ == nullptr) return;
          shown_ = testing::readBox(box_);
          hand(box_, shown_);
          for (int i = 0; i < 100 && IsWindow(box_); ++i) Sleep(50);
          if (IsWindow(box_)) {
            stayedUp_ = true;
            PostMessageW(box_, WM_CLOSE, 0, 0);
          }
        }) {}
  ~Person() { join(); }
  Person(const Person&) = delete;
  Person& operator=(const Person&) = delete;

  void join() {
    if (thread_.joinable()) thread_.join();
  }
  bool sawBox() const { return box_ != nullptr; }
  const ShownBox& shown() const { return shown_; }
  bool stayedUp() const { return stayedUp_; }

 private:
  HWND box_ = nullptr;
  ShownBox shown_;
  bool stayedUp_ = false;
  std::thread thread_;
};

struct AnswerCase {
  const char* name;
  Hand hand;
  bool answer;  // true: "Aanmaken"
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }

const AnswerCase kAnswers[] = {
    {"Aanmaken", [](HWND box, const ShownBox&) { clickButton(box, L"Aanmaken"); }, true},
    {"NietAanmaken", [](HWND box, const ShownBox&) { clickButton(box, L"Niet aanmaken"); }, false},
    {"Escape", [](HWND box, const ShownBox&) { pressKey(box, VK_ESCAPE); }, false},
    {"EnterOnTheDefault", [](HWND box, const ShownBox&) { pressKey(box, VK_RETURN); }, false},
    {"CloseBox", [](HWND box, const ShownBox&) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); },
     false},
};

class Win32QuestionTest : public ::testing::TestWithParam<AnswerCase> {
 protected:
  static void SetUpTestSuite() {
    // As the program's manifest asks: each monitor's own scale.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
};

TEST_P(Win32QuestionTest, ShowsTheWarningsAndAnswersAsThePersonDoes) {
  const AnswerCase& c = GetParam();
  Win32Front front(GetModuleHandleW(nullptr));
  Person person(c.hand);
  const bool answer = front.ask(BoxOwner::kHiddenWindow, question());
  person.join();
  ASSERT_TRUE(person.sawBox()) << "the question never came up";
  EXPECT_FALSE(person.stayedUp()) << "the box stayed up after " << c.name;
  EXPECT_EQ(answer, c.answer);

  const ShownBox& shown = person.shown();
  EXPECT_EQ(shown.title, L"Waarschuwingen in Excel bestand");
  EXPECT_EQ(withoutReturns(shown.text), wideFromUtf8(question().text));
  EXPECT_EQ(shown.buttons, (std::vector<std::wstring>{L"Aanmaken", L"Niet aanmaken"}));
  EXPECT_EQ(shown.defaultButton, L"Niet aanmaken");
  EXPECT_EQ(testing::boxIconName(shown.icon), std::string("warning"));
  // A window of its own, never shown and without a title, gone once answered.
  ASSERT_NE(shown.owner, nullptr);
  EXPECT_FALSE(shown.ownerVisible);
  EXPECT_EQ(shown.ownerTitle, L"");
  EXPECT_FALSE(IsWindow(shown.owner));
}

INSTANTIATE_TEST_SUITE_P(Answers, Win32QuestionTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// The information box, read the same way: one OK, the information icon.
TEST_F(Win32QuestionTest, InformsInABoxWithTheInformationIconOnAHiddenOwner) {
  Win32Front front(GetModuleHandleW(nullptr));
  ShownBox shown;
  std::thread person([&shown] {
    HWND box = nullptr;
    for (int i = 0; i < 400 && box == nullptr; ++i) {
      box = testing::findTopLevel(L"Dimona bestanden aangemaakt");
      if (box == nullptr) Sleep(50);
    }
    if (box == nullptr) return;
    shown = testing::readBox(box);
    pressKey(box, VK_RETURN);
  });
  front.inform(BoxOwner::kHiddenWindow, {"Dimona bestanden aangemaakt", "Volgende bestanden"});
  person.join();
  EXPECT_EQ(shown.buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_EQ(testing::boxIconName(shown.icon), std::string("information"));
  ASSERT_NE(shown.owner, nullptr);
  EXPECT_FALSE(shown.ownerVisible);
  EXPECT_FALSE(IsWindow(shown.owner));
}

}  // namespace
}  // namespace tv
