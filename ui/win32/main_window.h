#pragma once

// The main window on Win32: a tool window titled "Tessavir", not resizable,
// whose client area is the canvas (the logo and the five texts) above the row
// of three owner-drawn buttons in their colours. Everything is laid out from
// 96 dots per inch at the window's own scale, and again when its monitor's
// scale changes. What it decides is its MainWindowFlow's: it hands the flow
// the clicks, the close box and the files dropped on it, and destroys itself
// once the flow is gone.

#include <windows.h>
// shellapi.h (HDROP) needs windows.h first.
#include <shellapi.h>

#include <memory>
#include <string>

#include "ui/core/main_window_flow.h"
#include "ui/core/window_layout.h"
#include "ui/win32/logo.h"

namespace tv {

// The buttons' control identifiers.
inline constexpr int kOpenButtonId = 101;
inline constexpr int kLeaveButtonId = 102;
inline constexpr int kOwnerButtonId = 103;

class Win32MainWindow {
 public:
  // Makes the window, hidden, with its buttons, laid out at the window's
  // scale. Throws std::runtime_error when Windows refuses to make it.
  // REQUIRES: `flow` outlives the window; COM is set up on this thread.
  Win32MainWindow(MainWindowFlow& flow, HINSTANCE instance);
  ~Win32MainWindow();
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  // Centres the window on its monitor's work area and shows it; once it is
  // up, the flow hears of it (MainWindowFlow::shown).
  void show();
  // Whether the window still exists: it destroys itself once the flow is gone.
  bool exists() const { return window_ != nullptr; }
  HWND handle() const { return window_; }

  // The scale the window is laid out at, and the layout of its client area.
  int dpi() const { return dpi_; }
  const WindowLayout& layout() const { return layout_; }
  // The fonts of the canvas's texts and of the buttons, at that scale.
  HFONT textFont() const { return textFont_; }
  HFONT buttonFont() const { return buttonFont_; }

  // Draws the canvas: the background, the logo and the five texts.
  void paintCanvas(HDC dc) const;
  // Draws the button `id` into `area` of `dc`: its frame, pressed or not, its
  // label centred in its colour, and the focus mark when it has the keyboard.
  void drawButton(HDC dc, int id, const RECT& area, UINT state) const;

  // The widths around a button's label: padding and frame on either side.
  static int buttonMargins(int dpi);

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Fonts, logo and layout at `dpi`; moves the buttons and sizes the window.
  void applyDpi(int dpi, const RECT* suggested);
  void onCommand(int id);
  void onDrop(HDROP drop);
  // Destroys the window once the flow is gone.
  void followFlow();

  MainWindowFlow& flow_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND buttons_[3] = {};
  int dpi_ = 96;
  WindowLayout layout_;
  HFONT textFont_ = nullptr;
  HFONT buttonFont_ = nullptr;
  std::unique_ptr<Logo> logo_;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
};

}  // namespace tv
