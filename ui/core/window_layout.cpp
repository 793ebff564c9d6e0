/*
 * Works out the main window's widths, positions and scaled lengths in whole pixels, and picks the
 * wording of a canvas text.
 */
#include "ui/core/window_layout.h"

#include <algorithm>

namespace tv {

int buttonWidth(int characters, int zeroWidth, int labelWidth, int margins) {
  return std::max(characters * zeroWidth, labelWidth) + margins;
}

WindowLayout layOutWindow(int canvasWidth, int canvasHeight, int openWidth, int leaveWidth,
                          int ownerWidth, int buttonHeight) {
  WindowLayout layout;
  // With a canvas of 560 and buttons of 150, 80 and 400 the row wins: width 630, and the owner
  // button starts at 630 - 400 = 230, right after "Verlaten".
  layout.width = std::max(canvasWidth, openWidth + leaveWidth + ownerWidth);
  layout.height = canvasHeight + buttonHeight;
  layout.canvas = {0, 0, canvasWidth, canvasHeight};
  layout.openButton = {0, canvasHeight, openWidth, buttonHeight};
  layout.leaveButton = {openWidth, canvasHeight, leaveWidth, buttonHeight};
  layout.ownerButton = {layout.width - ownerWidth, canvasHeight, ownerWidth, buttonHeight};
  return layout;
}

std::string_view shownText(const CanvasText& item) {
  return item.deployed ? texts::supportLine() : tr(item.text);
}

int scaledToDpi(int length, int dpi) {
  const long long scaled = static_cast<long long>(length) * dpi;
  // Division cuts toward zero, so half of 96 is added away from zero first: 3 at 144 dpi gives
  // (432 + 48) / 96 = 5, and -3 gives -5.
  return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96);
}

}  // namespace tv
