#pragma once

// What a person sees of a box up on the screen (a message box, a task dialog,
// any dialog), read from its windows: its title, its text, its buttons, the
// icon it shows and the window that owns it. It works on the boxes of this
// program and of another one alike, so the window's own tests
// (tests/ui/win32/) and the smoke test's window_reader read boxes the same way.

#include <windows.h>

#include <string>
#include <vector>

namespace tv::testing {

// Which of Windows' own box icons a box shows.
enum class BoxIcon { kNone, kInformation, kWarning, kError, kQuestion, kOther };

// "none", "information", "warning", "error", "question", "other".
const char* boxIconName(BoxIcon icon);

struct ShownBox {
  std::wstring title;
  std::wstring text;                  // the first text that is not a button's
  std::vector<std::wstring> buttons;  // their labels, in the box's order
  std::wstring defaultButton;         // the one Enter presses; empty when none
  BoxIcon icon = BoxIcon::kNone;
  HWND owner = nullptr;
  bool ownerVisible = false;
  std::wstring ownerTitle;
};

// The window's title ("" for none).
std::wstring textOf(HWND window);
// Its window class, as GetClassName gives it.
std::wstring classOf(HWND window);
// Its child windows, and theirs, in the order Windows keeps them.
std::vector<HWND> childrenOf(HWND parent);

// The visible top-level window titled exactly `title`, of any program; none
// when no such window is up.
HWND findTopLevel(const std::wstring& title);

// Reads `box` as it stands on the screen. Its icon is told by the pixels of
// the icon's place on the screen, compared with Windows' own box icons drawn
// the same size on the same background, for up to two seconds while the box
// paints itself; kOther when none matches.
// REQUIRES: `box` is up and nothing covers it.
ShownBox readBox(HWND box);

}  // namespace tv::testing
