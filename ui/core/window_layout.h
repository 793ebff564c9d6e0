#pragma once

// Where the main window puts its parts, in pixels at 96 dots per inch, and in
// which colours and fonts; both front-ends draw from these.
//
//   +------------------------------------------------+
//   | logo at (10, 10)                                |
//   |        the five texts, each centred on its point|  the canvas, 560 x 350
//   +--------------------+----------+---------------+-+
//   | Open Excel bestand | Verlaten |   owner notice Versie ... |  the row of buttons
//   +--------------------+----------+-----------------+
//
// The window is as wide as the canvas, or as the row of buttons where a wide
// font makes the row wider; the canvas stays at the top left.

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/core/deployment_texts.h"
#include "ui/core/window_texts.h"

namespace tv {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int right() const { return x + width; }    // one past the last column
  int bottom() const { return y + height; }  // one past the last row
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kCanvasWidth = 560;
inline constexpr int kCanvasHeight = 350;
inline constexpr int kLogoX = 10;  // the logo's top-left corner
inline constexpr int kLogoY = 10;
inline constexpr int kLogoWidth = 258;
inline constexpr int kLogoHeight = 106;

// A text on the canvas, centred on (x, y): in Dutch, and shown in the
// language in use (shownText).
struct CanvasText {
  int x;
  int y;
  std::string_view text;
  bool deployed = false;  // the deployer's support line, not a catalog's text
};

inline constexpr std::array<CanvasText, 5> kCanvasTexts{{
    {115, 150, texts::kHeading},
    {276, 180, texts::kStep1},
    {257, 210, texts::kStep2},
    {208, 240, texts::kStep3},
    {220, 310, kDeploymentTexts[0].supportLine, true},
}};

// What `item` says in the language in use.
std::string_view shownText(const CanvasText& item);

// The canvas texts' font: Times (on Windows Times New Roman), 11 points, bold.
inline constexpr int kTextPoints = 11;
inline constexpr std::string_view kTextFont = "Times";
inline constexpr std::string_view kTextFontWindows = "Times New Roman";

inline constexpr Rgb kTextColor{0x00, 0x00, 0x8b};         // darkblue
inline constexpr Rgb kOpenButtonColor{0x00, 0x64, 0x00};   // darkgreen
inline constexpr Rgb kLeaveButtonColor{0xff, 0x00, 0x00};  // red
inline constexpr Rgb kOwnerButtonColor{0x00, 0x00, 0xff};  // blue

// The least widths of "Open Excel bestand" and "Verlaten", in characters
// (widths of "0" in the buttons' font).
inline constexpr int kOpenButtonCharacters = 16;
inline constexpr int kLeaveButtonCharacters = 6;

// A button's width: `characters` widths of "0", or its own label where that
// is wider, plus the margins the toolkit draws around a label. So a label is
// never cut, whatever font the desktop gives.
int buttonWidth(int characters, int zeroWidth, int labelWidth, int margins);

struct WindowLayout {
  Rect canvas;
  Rect openButton;
  Rect leaveButton;
  Rect ownerButton;
  int width = 0;  // of the client area
  int height = 0;
};

// The window's client area for a canvas of `canvasWidth` by `canvasHeight`
// and buttons of the given widths, all `buttonHeight` high: the canvas at the
// top left, "Open Excel bestand" below it at the left edge, "Verlaten" right
// beside it, the owner button at the right edge.
WindowLayout layOutWindow(int canvasWidth, int canvasHeight, int openWidth, int leaveWidth,
                          int ownerWidth, int buttonHeight);

// A length of `length` pixels at 96 dots per inch, at `dpi`, rounded to the
// nearest pixel.
int scaledToDpi(int length, int dpi);

}  // namespace tv
