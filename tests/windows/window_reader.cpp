// window_reader: tells the window smoke test (tests/windows/window-smoke-test)
// what a person would see of a window of another program: where its buttons
// are, what its box says and which window owns it. It looks the window up by
// its exact title among the visible top-level windows.
//
//   window_reader buttons TITLE   one line per button: "LABEL<TAB>X Y", the
//                                 middle of the button on the screen, then
//                                 "close<TAB>X Y", the middle of the close box
//   window_reader box TITLE       "text<TAB>TEXT" (line breaks as \n), then
//                                 "button<TAB>LABEL" for each button in the
//                                 box's order, "default<TAB>LABEL" (the
//                                 button Enter presses, empty for none),
//                                 "icon<TAB>none|information|warning|error|
//                                 question|other" (tests/windows/shown_box.h)
//                                 and "owner<TAB>visible|hidden|none<TAB>TITLE"
//   window_reader fields TITLE    "field<TAB>TEXT" for each visible text field,
//                                 as the field holds it now (what was typed)
//   window_reader state TITLE     "enabled<TAB>yes|no" (no while a modal box
//                                 or dialog is over it), then
//                                 "responsive<TAB>yes|no" (whether its thread
//                                 answers a message within 2 seconds)
//
// Output is UTF-8 on standard output; exit status 1 when no such window is up.

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

#include "base/wide_text.h"
#include "tests/windows/shown_box.h"

namespace {

using tv::testing::childrenOf;
using tv::testing::classOf;
using tv::testing::textOf;

void print(const std::string& line) {
  DWORD written = 0;
  const std::string out = line + "\n";
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written,
            nullptr);
}

std::string middleOf(const RECT& area) {
  return std::to_string((area.left + area.right) / 2) + " " +
         std::to_string((area.top + area.bottom) / 2);
}

// The close box's place on the screen: as the window reports its title bar,
// or, where it does not, at the right end of a tool window's small caption.
RECT closeBoxOf(HWND window) {
  TITLEBARINFOEX bar{};
  bar.cbSize = sizeof(bar);
  SendMessageW(window, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&bar));
  const RECT& close = bar.rgrect[5];
  if (close.right > close.left && close.bottom > close.top) return close;
  RECT frame{};
  GetWindowRect(window, &frame);
  const int border = GetSystemMetrics(SM_CXFIXEDFRAME);
  const int side = GetSystemMetrics(SM_CYSMCAPTION) - 1;
  return {frame.right - border - side, frame.top + border, frame.right - border,
          frame.top + border + side};
}

void printButtons(HWND window) {
  for (HWND child : childrenOf(window)) {
    if (_wcsicmp(classOf(child).c_str(), L"Button") != 0 || !IsWindowVisible(child)) continue;
    RECT area{};
    GetWindowRect(child, &area);
    print(tv::utf8FromWide(textOf(child)) + "\t" + middleOf(area));
  }
  print("close\t" + middleOf(closeBoxOf(window)));
}

void printBox(HWND box) {
  const tv::testing::ShownBox shown = tv::testing::readBox(box);
  std::string escaped;
  for (char c : tv::utf8FromWide(shown.text)) {
    if (c == '\r') continue;
    escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  print("text\t" + escaped);
  for (const std::wstring& label : shown.buttons) print("button\t" + tv::utf8FromWide(label));
  print("default\t" + tv::utf8FromWide(shown.defaultButton));
  print(std::string("icon\t") + tv::testing::boxIconName(shown.icon));
  if (shown.owner == nullptr) {
    print("owner\tnone\t");
  } else {
    print(std::string("owner\t") + (shown.ownerVisible ? "visible" : "hidden") + "\t" +
          tv::utf8FromWide(shown.ownerTitle));
  }
}

// What a person sees in the field: asked of the field itself, as its text
// lives in the other program. Bounded, so a busy program cannot hang the test.
std::wstring fieldTextOf(HWND field) {
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(field, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length) == 0) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutW(field, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 2000, &copied) == 0) {
    return {};
  }
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

void printFields(HWND window) {
  for (HWND child : childrenOf(window)) {
    if (_wcsicmp(classOf(child).c_str(), L"Edit") != 0 || !IsWindowVisible(child)) continue;
    print("field\t" + tv::utf8FromWide(fieldTextOf(child)));
  }
}

void printState(HWND window) {
  print(std::string("enabled\t") + (IsWindowEnabled(window) ? "yes" : "no"));
  DWORD_PTR unused = 0;
  const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                            2000, &unused) != 0;
  print(std::string("responsive\t") + (answered ? "yes" : "no"));
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  // Places in the screen's own pixels, whatever its scale.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  if (argc != 3) {
    print("usage: window_reader buttons|box|fields|state TITLE");
    return 2;
  }
  HWND found = tv::testing::findTopLevel(argv[2]);
  if (found == nullptr) return 1;
  const std::wstring what = argv[1];
  if (what == L"buttons") {
    printButtons(found);
  } else if (what == L"box") {
    printBox(found);
  } else if (what == L"fields") {
    printFields(found);
  } else if (what == L"state") {
    printState(found);
  } else {
    return 2;
  }
  return 0;
}
