/*
 * Makes a fixed-size window with three owner-drawn buttons, lays it out for a given scale and
 * turns its messages into calls on a MainWindowFlow. windowProcedure ties the HWND to the object
 * at WM_NCCREATE and unties it at WM_NCDESTROY; in between, handle() sorts the messages. The
 * fonts, logo and layout that paintCanvas and drawButton read come from applyDpi, which the
 * constructor runs once and WM_DPICHANGED runs again. After handing the flow an event, followFlow
 * destroys the window if the flow is gone, which leaves window_ null while the object lives on.
 */
#include "ui/win32/main_window.h"

#include <shellapi.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/wide_text.h"
#include "ui/core/window_texts.h"
#include "ui/win32/resource_ids.h"

namespace tv {
namespace {

constexpr wchar_t kClassName[] = L"TessavirMainWindow";
// A tool window's small caption with only its close box; no resizing.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// WS_EX_ACCEPTFILES brings WM_DROPFILES; WS_EX_CONTROLPARENT lets Tab reach the buttons inside.
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT;
// Posted to itself once the window is up.
constexpr UINT kShownMessage = WM_APP + 1;

// Padding between a button's frame and its label, at 96 dots per inch; the
// frame DrawFrameControl draws is 2 pixels at any scale.
constexpr int kLabelPaddingX = 6;
constexpr int kLabelPaddingY = 3;
constexpr int kFrame = 2;

COLORREF colorRef(Rgb color) { return RGB(color.red, color.green, color.blue); }

struct ButtonLook {
  int id;
  Rgb color;
};

constexpr ButtonLook kButtons[] = {
    {kOpenButtonId, kOpenButtonColor},
    {kLeaveButtonId, kLeaveButtonColor},
    {kOwnerButtonId, kOwnerButtonColor},
};

std::wstring buttonLabel(int id) {
  switch (id) {
    case kOpenButtonId:
      return wideFromUtf8(tr(texts::kOpenButton));
    case kLeaveButtonId:
      return wideFromUtf8(tr(texts::kLeaveButton));
    default:
      return wideFromUtf8(texts::ownerButtonText());
  }
}

// Relies on the ids being consecutive: 101, 102 and 103 give slots 0, 1 and 2 of buttons_. An id
// outside that run would index past the array.
int indexOf(int id) { return id - kOpenButtonId; }

void registerClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  // The class outlives a window, so a second window in the same process finds it here and
  // registers nothing.
  if (GetClassInfoExW(instance, kClassName, &windowClass)) return;
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  if (RegisterClassExW(&windowClass) == 0) {
    throw std::runtime_error("the main window's class could not be registered");
  }
}

HFONT makeTextFont(int dpi) {
  // A negative height asks for the height of the characters without the internal leading, which is
  // what a point size means.
  return CreateFontW(-MulDiv(kTextPoints, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     VARIABLE_PITCH | FF_ROMAN, wideFromUtf8(kTextFontWindows).c_str());
}

// The system's font for boxes and buttons at `dpi`, as the desktop sets it.
HFONT makeButtonFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // Asks for the metrics at the given scale, whatever scale the calling thread has. If that fails,
  // a 9 point font stands in: at 96 dots per inch its height is -MulDiv(9, 96, 72) = -12.
  if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                  static_cast<UINT>(dpi))) {
    metrics.lfMessageFont = LOGFONTW{};
    metrics.lfMessageFont.lfHeight = -MulDiv(9, dpi, 72);
    metrics.lfMessageFont.lfWeight = FW_NORMAL;
    lstrcpynW(metrics.lfMessageFont.lfFaceName, L"Segoe UI", LF_FACESIZE);
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

int textWidth(HDC dc, const std::wstring& text) {
  // Stays zero if the measuring fails, so the width is then 0.
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

Win32MainWindow::Win32MainWindow(MainWindowFlow& flow, HINSTANCE instance)
    : flow_(flow), instance_(instance) {
  registerClass(instance, &Win32MainWindow::windowProcedure);
  const std::wstring title = wideFromUtf8(tr(texts::kWindowTitle));
  // The result is not kept: window_ is set by windowProcedure during this call, from the `this`
  // passed last, and cleared again by WM_NCDESTROY if creation fails after that. The size given is
  // provisional; applyDpi sets the real one.
  CreateWindowExW(kExStyle, kClassName, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                  kCanvasWidth, kCanvasHeight, nullptr, nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("the main window could not be made");

  for (const ButtonLook& look : kButtons) {
    // The id travels in the menu argument, as it does for a child window, and comes back in
    // WM_COMMAND and WM_DRAWITEM. Position and size are zero until applyDpi places the button.
    buttons_[indexOf(look.id)] =
        CreateWindowExW(0, L"BUTTON", buttonLabel(look.id).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(look.id)), instance, nullptr);
  }
  applyDpi(static_cast<int>(GetDpiForWindow(window_)), nullptr);
}

Win32MainWindow::~Win32MainWindow() {
  // The window goes first, while the fonts and icons it uses still exist. It is null here if
  // followFlow has already destroyed it.
  if (window_ != nullptr) DestroyWindow(window_);
  if (textFont_ != nullptr) DeleteObject(textFont_);
  if (buttonFont_ != nullptr) DeleteObject(buttonFont_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

void Win32MainWindow::show() {
  RECT frame{};
  GetWindowRect(window_, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Half the space left over goes on each side: in a work area 1920 wide starting at 0, a window
    // 600 wide starts at 660.
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  // Posted, not called, so that the flow hears of it from the message loop, after show() has
  // returned.
  PostMessageW(window_, kShownMessage, 0, 0);
}

int Win32MainWindow::buttonMargins(int dpi) {
  // Only the padding scales: 2 * (6 + 2) = 16 at 96 dots per inch, 2 * (12 + 2) = 28 at 192.
  return 2 * (scaledToDpi(kLabelPaddingX, dpi) + kFrame);
}

void Win32MainWindow::applyDpi(int dpi, const RECT* suggested) {
  dpi_ = dpi;
  if (textFont_ != nullptr) DeleteObject(textFont_);
  if (buttonFont_ != nullptr) DeleteObject(buttonFont_);
  textFont_ = makeTextFont(dpi);
  buttonFont_ = makeButtonFont(dpi);

  // The buttons sized from the font they are drawn in.
  HDC dc = GetDC(window_);
  // The labels must be measured in the font drawButton uses, or they would not fit. The old font
  // is put back before the DC is released.
  HGDIOBJ previous = SelectObject(dc, buttonFont_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int zero = textWidth(dc, L"0");
  const int margins = buttonMargins(dpi);
  const int open =
      buttonWidth(kOpenButtonCharacters, zero, textWidth(dc, buttonLabel(kOpenButtonId)), margins);
  const int leave = buttonWidth(kLeaveButtonCharacters, zero,
                                textWidth(dc, buttonLabel(kLeaveButtonId)), margins);
  const int owner = buttonWidth(0, zero, textWidth(dc, buttonLabel(kOwnerButtonId)), margins);
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
  // With a text height of 15 at 96 dots per inch this is 15 + 2 * (3 + 2) = 25.
  const int buttonHeight = metrics.tmHeight + 2 * (scaledToDpi(kLabelPaddingY, dpi) + kFrame);
  layout_ = layOutWindow(scaledToDpi(kCanvasWidth, dpi), scaledToDpi(kCanvasHeight, dpi), open,
                         leave, owner, buttonHeight);

  logo_ = std::make_unique<Logo>(instance_, scaledToDpi(kLogoWidth, dpi),
                                 scaledToDpi(kLogoHeight, dpi));

  // The icons at this scale.
  for (HICON* icon : {&bigIcon_, &smallIcon_}) {
    const bool big = icon == &bigIcon_;
    const int side = GetSystemMetricsForDpi(big ? SM_CXICON : SM_CXSMICON, static_cast<UINT>(dpi));
    HICON loaded =
        static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(TESSAVIR_ICON_RESOURCE),
                                      IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
    // A failed load leaves the icon of the previous scale in use.
    if (loaded == nullptr) continue;
    SendMessageW(window_, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                 reinterpret_cast<LPARAM>(loaded));
    // The old icon is destroyed only once the window has the new one. LoadImageW was called
    // without LR_SHARED, so the icon is this object's to destroy.
    if (*icon != nullptr) DestroyIcon(*icon);
    *icon = loaded;
  }

  // In the order of buttons_, as indexOf numbers them.
  const Rect* places[] = {&layout_.openButton, &layout_.leaveButton, &layout_.ownerButton};
  for (int i = 0; i < 3; ++i) {
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), FALSE);
    SetWindowPos(buttons_[i], nullptr, places[i]->x, places[i]->y, places[i]->width,
                 places[i]->height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The frame around the client area at the scale Windows draws it at, which
  // is `dpi` once the window is on a monitor of that scale.
  RECT frame{0, 0, layout_.width, layout_.height};
  // Grows the client size by the caption and borders, with FALSE for no menu bar. The result's
  // left and top are negative, so the size is taken as differences.
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, GetDpiForWindow(window_));
  // Without a suggestion the window stays where it is. With one, only its corner is used; the size
  // comes from the layout.
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (suggested == nullptr ? SWP_NOMOVE : 0);
  SetWindowPos(window_, nullptr, suggested != nullptr ? suggested->left : 0,
               suggested != nullptr ? suggested->top : 0, frame.right - frame.left,
               frame.bottom - frame.top, flags);
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32MainWindow::paintCanvas(HDC dc) const {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (logo_ != nullptr) logo_->draw(dc, scaledToDpi(kLogoX, dpi_), scaledToDpi(kLogoY, dpi_));

  HGDIOBJ previous = SelectObject(dc, textFont_);
  SetTextColor(dc, colorRef(kTextColor));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int wide = 4 * layout_.canvas.width;
  for (const CanvasText& item : kCanvasTexts) {
    // A box one line high and wider than the canvas, centred on the point:
    // the text is centred in it both ways and never wrapped or cut.
    const int x = scaledToDpi(item.x, dpi_);
    const int top = scaledToDpi(item.y, dpi_) - metrics.tmHeight / 2;
    RECT box{x - wide, top, x + wide, top + metrics.tmHeight};
    const std::wstring text = wideFromUtf8(shownText(item));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  }
  SelectObject(dc, previous);
}

void Win32MainWindow::drawButton(HDC dc, int id, const RECT& area, UINT state) const {
  const bool pushed = (state & ODS_SELECTED) != 0;
  RECT frame = area;
  DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

  // An id that is not in kButtons gets the owner button's colour, as buttonLabel gives it the
  // owner's text.
  Rgb color = kOwnerButtonColor;
  for (const ButtonLook& look : kButtons) {
    if (look.id == id) color = look.color;
  }
  HGDIOBJ previous = SelectObject(dc, buttonFont_);
  SetTextColor(dc, colorRef(color));
  SetBkMode(dc, TRANSPARENT);
  RECT label = area;
  // The label moves with the pressed frame, one pixel right and down.
  if (pushed) OffsetRect(&label, 1, 1);
  const std::wstring text = buttonLabel(id);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);

  // ODS_NOFOCUSRECT is set while Windows hides the keyboard cues.
  if ((state & ODS_FOCUS) != 0 && (state & ODS_NOFOCUSRECT) == 0) {
    RECT focus = area;
    // One pixel outside the label's line: 3 + 2 - 1 = 4 at 96 dots per inch, where the text starts
    // 5 below the edge.
    const int inset = scaledToDpi(kLabelPaddingY, dpi_) + kFrame - 1;
    InflateRect(&focus, -inset, -inset);
    DrawFocusRect(dc, &focus);
  }
}

LRESULT CALLBACK Win32MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  // The first message to carry the creation parameters. One that comes earlier finds no object
  // below and gets the default handling.
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Win32MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // The last message of the window: afterwards exists() is false and the destructor has no window
  // left to destroy.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

LRESULT Win32MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) onCommand(LOWORD(wParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      drawButton(item->hDC, static_cast<int>(item->CtlID), item->rcItem, item->itemState);
      return TRUE;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole client area
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window_, &paint);
      paintCanvas(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    // Not passed to DefWindowProcW, which would destroy the window whatever the flow decides.
    case WM_CLOSE:  // the close box, Alt+F4: as "Verlaten"
      flow_.verlaat();
      followFlow();
      return 0;
    case WM_DROPFILES:
      onDrop(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DPICHANGED:
      // The high word is the new vertical scale, equal to the horizontal one in the low word.
      applyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case kShownMessage:
      flow_.shown();
      followFlow();
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void Win32MainWindow::onCommand(int id) {
  if (id == kOpenButtonId) {
    flow_.callback();
  } else if (id == kLeaveButtonId) {
    flow_.verlaat();
  }  // the owner button does nothing
  followFlow();
}

void Win32MainWindow::onDrop(HDROP drop) {
  std::vector<std::filesystem::path> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    // The length leaves out the terminating null, which DragQueryFileW does write: a path of 9
    // characters needs a buffer of 10, cut back to 9 below.
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(length);
    files.emplace_back(std::move(name));
  }
  // Frees the drop's memory; the names have been copied by now, and `drop` may not be used after
  // this.
  DragFinish(drop);
  flow_.dropped(files);
  followFlow();
}

void Win32MainWindow::followFlow() {
  // DestroyWindow sends WM_NCDESTROY before it returns, so window_ is null afterwards and a
  // further call does nothing.
  if (flow_.gone() && window_ != nullptr) DestroyWindow(window_);
}

}  // namespace tv
