// window_reader: tells the window smoke test (tests/windows/window-smoke-test)
// what a person would see of a window of another program: where its buttons
// are, what its box says and which window owns it. It looks the window up by
// its exact title among the visible top-level windows.
//
//   window_reader buttons TITLE   one line per button: "LABEL<TAB>X Y", the
//                                 middle of the button on the screen, then
//                                 "close<TAB>X Y", the middle of the close box
//   window_reader box TITLE       "text<TAB>TEXT" (line breaks as \n), then
//                                 "button<TAB>LABEL" for each button,
//                                 "icon<TAB>yes|no" and
//                                 "owner<TAB>visible|hidden|none<TAB>TITLE"
//   window_reader fields TITLE    "field<TAB>TEXT" for each visible text field,
//                                 as the field holds it now (what was typed)
//
// Output is UTF-8 on standard output; exit status 1 when no such window is up.

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

#include "base/wide_text.h"

namespace {

std::wstring textOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring classOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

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

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK findTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) && textOf(window) == search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

std::vector<HWND> childrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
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
  std::string text;
  std::vector<std::string> buttons;
  bool icon = false;
  for (HWND child : childrenOf(box)) {
    const std::wstring kind = classOf(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
      buttons.push_back(tv::utf8FromWide(textOf(child)));
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
      if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        icon = true;
      } else if (text.empty()) {
        text = tv::utf8FromWide(textOf(child));
      }
    }
  }
  std::string escaped;
  for (char c : text) {
    if (c == '\r') continue;
    escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  print("text\t" + escaped);
  for (const std::string& label : buttons) print("button\t" + label);
  print(std::string("icon\t") + (icon ? "yes" : "no"));
  HWND owner = GetWindow(box, GW_OWNER);
  if (owner == nullptr) {
    print("owner\tnone\t");
  } else {
    print(std::string("owner\t") + (IsWindowVisible(owner) ? "visible" : "hidden") + "\t" +
          tv::utf8FromWide(textOf(owner)));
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

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  // Places in the screen's own pixels, whatever its scale.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  if (argc != 3) {
    print("usage: window_reader buttons|box|fields TITLE");
    return 2;
  }
  Search search{argv[2]};
  EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  const std::wstring what = argv[1];
  if (what == L"buttons") {
    printButtons(search.found);
  } else if (what == L"box") {
    printBox(search.found);
  } else if (what == L"fields") {
    printFields(search.found);
  } else {
    return 2;
  }
  return 0;
}
