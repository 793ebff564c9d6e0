#pragma once

// The logo carried in the program's resources (a GIF of 258 x 106, with a
// transparent background), made ready to draw at a given size.

#include <windows.h>

#include <string_view>

namespace tv {

// The resource of the logo whose line under the name is in `language`: the
// French one for "fr", the Dutch one otherwise.
int logoResourceFor(std::string_view language);

class Logo {
 public:
  // The logo at `width` x `height` pixels, scaled smoothly from its own size;
  // empty (nothing is drawn) when the resource or the system's picture codecs
  // cannot give it. REQUIRES: COM is set up on this thread.
  Logo(HINSTANCE instance, int width, int height);
  ~Logo();
  Logo(const Logo&) = delete;
  Logo& operator=(const Logo&) = delete;

  // Draws the logo with its top-left corner at (x, y), its transparent parts
  // letting the background show.
  void draw(HDC dc, int x, int y) const;

 private:
  HBITMAP bitmap_ = nullptr;  // 32 bits a pixel, alpha premultiplied
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tv
