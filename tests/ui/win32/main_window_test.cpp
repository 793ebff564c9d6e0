/*
 * Drives a real Win32MainWindow with window messages and checks its styles, labels, layout,
 * painting and reactions. Each test builds a FakeFront, then a MainWindowFlow on it, then the
 * window on the flow; user actions travel from the window to the flow, and boxes end up recorded
 * in the fake. The scale tests send a change of scale and measure texts with the window's own
 * fonts. The painting tests draw into a Picture in memory and read its pixels, so nothing depends
 * on the screen. The language is shared by the process, so tests that change it restore Dutch.
 */
#include "ui/win32/main_window.h"

#include <windows.h>
// shlobj.h (DROPFILES) and objbase.h need windows.h first.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/wide_text.h"
#include "tests/ui/core/fake_front.h"
#include "texts/texts.h"
#include "ui/core/window_texts.h"

namespace tv {
namespace {

using testing::FakeFront;

class Win32MainWindowTest : public ::testing::Test {
 protected:
  // Must run before a window is created, or the window would get the wrong awareness. The derived
  // fixtures inherit this and call it again; Windows refuses a second setting, and the result is
  // ignored because the first one stays in force.
  static void SetUpTestSuite() {
    // As the program's manifest asks: each monitor's own scale.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
  // Pairs with CoUninitialize() in TearDown(). The windows are locals of the test bodies, so they
  // are destroyed before COM is closed.
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }

  static HINSTANCE instance() { return GetModuleHandleW(nullptr); }

  // Handles what is waiting in the thread's queue.
  static void pumpMessages() {
    MSG message{};
    // PeekMessageW() returns false on an empty queue, so the loop ends there, where GetMessageW()
    // would wait for a next message.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // As a monitor of another scale tells the window.
  static void changeScale(Win32MainWindow& window, int dpi) {
    // Windows sends this message only when the scale really changes, so a window already at `dpi`
    // is left alone.
    if (window.dpi() == dpi) return;
    // The rectangle holds edges, not sizes: 900 by 700 with its corner at (40, 30). The message
    // carries the scale in both halves of wParam. SendMessageW() returns after the window has
    // handled it, so callers can read the new layout at once.
    RECT suggested{40, 30, 40 + 900, 30 + 700};
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  }

  static HWND button(const Win32MainWindow& window, int id) {
    return GetDlgItem(window.handle(), id);
  }

  static void click(const Win32MainWindow& window, int id) {
    SendMessageW(button(window, id), BM_CLICK, 0, 0);
  }

  static std::wstring windowText(HWND window) {
    // The extra place is for the closing null, which GetWindowTextW() writes but doesn't count.
    // "Verlaten" needs 9 places; the call returns 8, and the resize drops the null.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
  }

  // The place of a child window in its parent's client area.
  static Rect placeOf(HWND child) {
    RECT area{};
    GetWindowRect(child, &area);
    // The rectangle is passed as two points, its top left and bottom right corners, and both are
    // moved from screen to parent coordinates. The size is taken afterwards as the difference of
    // the edges.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&area), 2);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
  }
};

TEST_F(Win32MainWindowTest, IsAToolWindowTitledTessavirThatCannotBeResized) {
  FakeFront front;
  MainWindowFlow flow(front);
  Win32MainWindow window(flow, instance());
  EXPECT_EQ(windowText(window.handle()), L"Tessavir");
  const LONG_PTR style = GetWindowLongPtrW(window.handle(), GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(window.handle(), GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_ACCEPTFILES);  // files may be dropped on it
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);  // the close box
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(IsWindowVisible(window.handle()));  // until show()
  // The icon from the program's resources, in both sizes.
  EXPECT_NE(SendMessageW(window.handle(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(window.handle(), WM_GETICON, ICON_SMALL, 0), 0);

  const struct {
    int id;
    std::string label;
  } buttons[] = {
      {kOpenButtonId, "Open Excel bestand"},
      {kLeaveButtonId, "Verlaten"},
      {kOwnerButtonId, texts::ownerButtonText()},
  };
  for (const auto& b : buttons) {
    HWND control = button(window, b.id);
    ASSERT_NE(control, nullptr) << b.label;
    EXPECT_EQ(windowText(control), wideFromUtf8(b.label));
    // The button types are numbers within the BS_TYPEMASK bits, not separate flags, so the bits
    // are masked out and compared whole.
    EXPECT_EQ(GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << b.label;
  }
}

TEST_F(Win32MainWindowTest, ShowingItTellsTheFlowWhichTellsOfAGivenFile) {
  FakeFront front;
  // The extension is in capitals, which the flow refuses. The box may appear only through show(),
  // and the refusal must leave the window open.
  MainWindowFlow flow(front, {std::filesystem::path(L"C:\\Lonen\\juli.XLSX")});
  Win32MainWindow window(flow, instance());
  window.show();
  pumpMessages();
  EXPECT_TRUE(IsWindowVisible(window.handle()));
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].title, "Verkeerd bestand");
  EXPECT_EQ(front.boxes[0].owner, BoxOwner::kMainWindow);
  EXPECT_TRUE(window.exists());
}

// The scales of common monitors: 100 %, 125 %, 150 % (office laptops), 200 %.
class Win32MainWindowScaleTest : public Win32MainWindowTest,
                                 public ::testing::WithParamInterface<int> {};

// At each scale the canvas and everything on it grow from 96 dots per inch,
// no button's label is cut, nothing overlaps, and no text leaves the canvas.
TEST_P(Win32MainWindowScaleTest, LaysEverythingOutFrom96DotsPerInch) {
  const int dpi = GetParam();
  // In each language: the French labels are longer.
  for (const std::string_view language : languages()) {
    SCOPED_TRACE(std::string(language));
    ASSERT_EQ(useLanguage(language), language);
    // The destructor restores Dutch even when an ASSERT leaves the test early. As it is declared
    // before the window, it runs after the window is destroyed, so the window keeps one language
    // for its whole life.
    const struct Back {
      ~Back() { useLanguage("nl"); }
    } back;
    FakeFront front;
    MainWindowFlow flow(front);
    Win32MainWindow window(flow, instance());
    changeScale(window, dpi);
    ASSERT_EQ(window.dpi(), dpi);
    const WindowLayout& layout = window.layout();

    RECT client{};
    GetClientRect(window.handle(), &client);
    EXPECT_EQ(client.right, layout.width);
    EXPECT_EQ(client.bottom, layout.height);
    // At 144 dots per inch, 560 by 350 becomes 840 by 525.
    EXPECT_EQ(layout.canvas, (Rect{0, 0, scaledToDpi(560, dpi), scaledToDpi(350, dpi)}));
    // The window may be wider than the canvas but not narrower, so the row of buttons can take the
    // room its labels need.
    EXPECT_GE(layout.width, layout.canvas.width);

    HDC dc = GetDC(window.handle());
    // Text is measured in the font selected into the device context, so the window's own font must
    // be in place first. The previous one is put back before the context is released.
    HGDIOBJ previous = SelectObject(dc, window.buttonFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The width of "0" is the unit for the room a button promises in characters. The owner button
    // promises 0, so only its label sets a minimum.
    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    const struct {
      int id;
      const Rect& place;
      int characters;
    } buttons[] = {
        {kOpenButtonId, layout.openButton, kOpenButtonCharacters},
        {kLeaveButtonId, layout.leaveButton, kLeaveButtonCharacters},
        {kOwnerButtonId, layout.ownerButton, 0},
    };
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.id);
      EXPECT_EQ(placeOf(button(window, b.id)), b.place);
      const std::wstring label = windowText(button(window, b.id));
      SIZE extent{};
      GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &extent);
      const int room = b.place.width - Win32MainWindow::buttonMargins(dpi);
      EXPECT_GE(room, extent.cx) << "the label is cut";
      EXPECT_GE(room, b.characters * zero.cx);
      EXPECT_GT(b.place.height, metrics.tmHeight + 4);
      // The buttons fill the strip from the canvas's lower edge to the bottom of the client area.
      EXPECT_EQ(b.place.y, layout.canvas.bottom());
      EXPECT_EQ(b.place.bottom(), layout.height);
    }
    SelectObject(dc, previous);
    // Left edge, directly right of it, right edge; no overlap.
    EXPECT_EQ(layout.openButton.x, 0);
    EXPECT_EQ(layout.leaveButton.x, layout.openButton.right());
    // A gap is allowed here, because the owner button is tied to the right edge and not to its
    // neighbour.
    EXPECT_LE(layout.leaveButton.right(), layout.ownerButton.x);
    EXPECT_EQ(layout.ownerButton.right(), layout.width);

    // Each text, centred on its point, stands whole on the canvas, below the
    // logo and above the next one.
    previous = SelectObject(dc, window.textFont());
    GetTextMetricsW(dc, &metrics);
    // Starts at the logo's lower edge and moves to the bottom of each text in turn. A text that
    // begins above it overlaps what came before, so kCanvasTexts must be listed from top to
    // bottom.
    int lowestSoFar = scaledToDpi(kLogoY + kLogoHeight, dpi);
    for (const CanvasText& item : kCanvasTexts) {
      SCOPED_TRACE(std::string(item.text));
      const std::wstring text = wideFromUtf8(shownText(item));
      SIZE extent{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      const int x = scaledToDpi(item.x, dpi);
      EXPECT_GE(x - extent.cx / 2, 0);
      // Rounds the right half up so the two halves cover the whole width: a text of 101 pixels
      // counts as 50 to the left and 51 to the right.
      EXPECT_LE(x + (extent.cx + 1) / 2, layout.canvas.width);
      const int top = scaledToDpi(item.y, dpi) - metrics.tmHeight / 2;
      EXPECT_GE(top, lowestSoFar);
      lowestSoFar = top + metrics.tmHeight;
    }
    EXPECT_LE(lowestSoFar, layout.canvas.height);
    SelectObject(dc, previous);
    ReleaseDC(window.handle(), dc);
  }
}

// In French, the window's title and every button speak French.
TEST_F(Win32MainWindowTest, SpeaksTheLanguageInUse) {
  ASSERT_EQ(useLanguage("fr"), "fr");
  // Restores Dutch on leaving the test, also after a failed ASSERT.
  const struct Back {
    ~Back() { useLanguage("nl"); }
  } back;
  FakeFront front;
  MainWindowFlow flow(front);
  Win32MainWindow window(flow, instance());
  EXPECT_EQ(windowText(window.handle()), L"Tessavir");
  EXPECT_EQ(windowText(button(window, kOpenButtonId)), L"Ouvrir le classeur Excel");
  EXPECT_EQ(windowText(button(window, kLeaveButtonId)), L"Quitter");
  EXPECT_EQ(windowText(button(window, kOwnerButtonId)), wideFromUtf8(texts::ownerButtonText()));
  EXPECT_NE(texts::ownerButtonText().find("Version 2024/1"), std::string::npos)
      << texts::ownerButtonText();
}

// This runs every TEST_P of the fixture at the four scales, including the painting test defined
// further down. The function gives each run a readable suffix such as 144dpi.
INSTANTIATE_TEST_SUITE_P(Scales, Win32MainWindowScaleTest, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "dpi";
                         });

// A 32-bit picture of what `paint` draws into a `width` x `height` area.
class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so row 0 is the top one and at() can
    // index with y * width + x. Pixels of 32 bits need no padding at the end of a row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    // Windows allocates the pixels along with the bitmap and sets `pixels_` to them; they go when
    // the bitmap is deleted.
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_),
                               nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Picture() {
    // A bitmap can't be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would delete the same bitmap and device context a second time.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HDC dc() const { return dc_; }
  Rgb at(int x, int y) const {
    // GDI may hold drawing calls back in a batch, so they are flushed before the memory is read
    // directly.
    GdiFlush();
    // A pixel is laid out as 0x00RRGGBB: 0x00102030 gives red 0x10, green 0x20 and blue 0x30. The
    // coordinates aren't checked, so callers must stay inside the picture.
    const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};

// The system's button face colour, read at run time because it depends on the user's theme. The
// logo test takes a pixel of this exact colour as not drawn on.
Rgb background() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

// Draws the canvas and finds each text by its ink in the text's band: pixels
// bluer than they are red or green, as dark blue blended into the grey is.
// The ink's box must sit centred on the text's point, scaled, and be as wide
// as the text: a text cut at the canvas edge or drawn from a corner fails.
TEST_P(Win32MainWindowScaleTest, PaintsEachTextCentredOnItsPointAndTheLogoInItsCorner) {
  const int dpi = GetParam();
  FakeFront front;
  MainWindowFlow flow(front);
  Win32MainWindow window(flow, instance());
  changeScale(window, dpi);
  const WindowLayout& layout = window.layout();
  Picture picture(layout.width, layout.height);
  window.paintCanvas(picture.dc());

  const Rgb grey = background();
  // The margin of 40 keeps grey out and lets softened edges in: (240, 240, 240) is no ink, while
  // (120, 120, 190) is, because 190 is more than 160.
  const auto isInk = [](Rgb p) { return p.blue > p.red + 40 && p.blue > p.green + 40; };
  HDC dc = GetDC(window.handle());
  HGDIOBJ previous = SelectObject(dc, window.textFont());
  // At 96 dots per inch a band reaches 12 rows to each side of its point. The next text's band
  // starts 18 rows below that point, so one text's ink isn't counted for another.
  const int halfBand = scaledToDpi(12, dpi);  // the texts are 30 points apart at 96 dots per inch
  for (const CanvasText& item : kCanvasTexts) {
    SCOPED_TRACE(std::string(item.text));
    const int x = scaledToDpi(item.x, dpi);
    const int y = scaledToDpi(item.y, dpi);
    // The edges start inside out, so the first ink pixel sets all four. With no ink `right` stays
    // at -1, which the ASSERT below catches.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int row = y - halfBand; row <= y + halfBand; ++row) {
      for (int column = 0; column < picture.width(); ++column) {
        if (!isInk(picture.at(column, row))) continue;
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
      }
    }
    ASSERT_GE(right, 0) << "no ink";
    const std::wstring whole = wideFromUtf8(item.text);
    std::wstring trimmed = whole;
    while (!trimmed.empty() && trimmed.back() == L' ') trimmed.pop_back();
    SIZE wholeExtent{}, inked{};
    GetTextExtentPoint32W(dc, whole.c_str(), static_cast<int>(whole.size()), &wholeExtent);
    GetTextExtentPoint32W(dc, trimmed.c_str(), static_cast<int>(trimmed.size()), &inked);
    // Trailing blanks take room but leave no ink: the ink sits that much left of the point.
    const double blanks = wholeExtent.cx - inked.cx;
    // Grows with the scale: 3 pixels at 96 dots per inch, 4.5 at 144 and 6 at 192. Height and
    // width get half as much again, because the ink's box depends on the shapes of the letters.
    const double tolerance = 3.0 * dpi / 96;
    EXPECT_NEAR((left + right) / 2.0, x - blanks / 2.0, tolerance);
    EXPECT_NEAR((top + bottom) / 2.0, y, 1.5 * tolerance);
    EXPECT_NEAR(right - left + 1, inked.cx, 1.5 * tolerance);
  }
  SelectObject(dc, previous);
  ReleaseDC(window.handle(), dc);

  // The logo: drawn within its place from (10, 10), scaled, and nowhere left
  // of or above it.
  const Rect logo{scaledToDpi(kLogoX, dpi), scaledToDpi(kLogoY, dpi), scaledToDpi(kLogoWidth, dpi),
                  scaledToDpi(kLogoHeight, dpi)};
  int drawn = 0;
  // The scan starts at the canvas's corner and goes two pixels past the logo's right and lower
  // edges, so a logo shifted or drawn too large is caught there.
  for (int row = 0; row < logo.bottom() + 2; ++row) {
    for (int column = 0; column < logo.right() + 2; ++column) {
      if (picture.at(column, row) == grey) continue;
      const bool inside =
          column >= logo.x && column < logo.right() && row >= logo.y && row < logo.bottom();
      ASSERT_TRUE(inside) << "drawn at " << column << ", " << row;
      ++drawn;
    }
  }
  // Pixels of the logo that equal the background aren't counted, so only a tenth of its area has
  // to differ.
  EXPECT_GT(drawn, logo.width * logo.height / 10);
}

TEST_F(Win32MainWindowTest, DrawsEachButtonsLabelInItsColour) {
  FakeFront front;
  MainWindowFlow flow(front);
  Win32MainWindow window(flow, instance());
  const struct {
    int id;
    const Rect& place;
    // Tells whether one channel clearly leads the other two. Grey and black have equal channels
    // and fail, so the button's face and a label in plain text colour count for nothing.
    bool (*hasHue)(Rgb);
  } buttons[] = {
      {kOpenButtonId, window.layout().openButton,  // dark green
       [](Rgb p) { return p.green > p.red + 30 && p.green > p.blue + 30; }},
      {kLeaveButtonId, window.layout().leaveButton,  // red
       [](Rgb p) { return p.red > p.green + 60 && p.red > p.blue + 60; }},
      {kOwnerButtonId, window.layout().ownerButton,  // blue
       [](Rgb p) { return p.blue > p.red + 60 && p.blue > p.green + 60; }},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.id);
    // The picture has the button's size and the area starts at (0, 0), so the button's place in
    // the window plays no part.
    Picture picture(b.place.width, b.place.height);
    const RECT area{0, 0, b.place.width, b.place.height};
    window.drawButton(picture.dc(), b.id, area, 0);
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) coloured += b.hasHue(picture.at(x, y)) ? 1 : 0;
    }
    EXPECT_GT(coloured, 20);
  }
}

// A drop as the shell hands it to a window: the files' names in UTF-16, one
// after the other, ended by an empty one.
HDROP dropOf(const std::vector<std::wstring>& files) {
  std::wstring names;
  for (const std::wstring& file : files) names += file + L'\0';
  // A second null closes the list: files "a" and "b" give a, null, b, null, null.
  names += L'\0';
  const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  // GHND asks for movable memory filled with zeros, so the fields of DROPFILES that aren't set
  // below stay zero.
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // The offset in bytes from the start of the structure to the names, which follow it directly.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
              names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  // Nothing here frees the memory: by the rules of WM_DROPFILES the receiving window does so with
  // DragFinish().
  return static_cast<HDROP>(memory);
}

// One user action with what must follow: the titles of the boxes in order, the path the flow
// accepts, if there is one, and whether flow and window are gone.
struct HandCase {
  const char* name;
  void (*act)(Win32MainWindow&);
  std::vector<const char*> boxTitles;
  std::optional<std::wstring> accepted;
  bool gone;
};

std::ostream& operator<<(std::ostream& out, const HandCase& c) { return out << c.name; }

// The window hands the flow what the user does, and destroys itself once the
// flow is gone. The fake dialog cancels every choice.
const HandCase kHandCases[] = {
    {"OpenCancelled",
     [](Win32MainWindow& w) {
       SendMessageW(GetDlgItem(w.handle(), kOpenButtonId), BM_CLICK, 0, 0);
     },
     {"Lege bestandsnaam"},
     std::nullopt,
     false},
    {"Verlaten",
     [](Win32MainWindow& w) {
       SendMessageW(GetDlgItem(w.handle(), kLeaveButtonId), BM_CLICK, 0, 0);
     },
     {},
     std::nullopt,
     true},
    {"CloseBox",
     [](Win32MainWindow& w) { SendMessageW(w.handle(), WM_CLOSE, 0, 0); },
     {},
     std::nullopt,
     true},
    {"OwnerButtonDoesNothing",
     [](Win32MainWindow& w) {
       SendMessageW(GetDlgItem(w.handle(), kOwnerButtonId), BM_CLICK, 0, 0);
     },
     {},
     std::nullopt,
     false},
    {"DroppedWorkbook",
     [](Win32MainWindow& w) {
       // An accepted workbook also ends the flow, so the window must be gone. The letter outside
       // ASCII must survive the way through the drop.
       SendMessageW(w.handle(), WM_DROPFILES,
                    reinterpret_cast<WPARAM>(dropOf({L"C:\\Lonen\\Zo\u00eb\\juli.xlsx"})), 0);
     },
     {},
     L"C:\\Lonen\\Zo\u00eb\\juli.xlsx",
     true},
    {"DroppedCapitalExtension",
     [](Win32MainWindow& w) {
       // Only the case of the extension makes this file differ from an accepted one, so the check
       // is case-sensitive.
       SendMessageW(w.handle(), WM_DROPFILES,
                    reinterpret_cast<WPARAM>(dropOf({L"C:\\Lonen\\juli.XLSX"})), 0);
     },
     {"Verkeerd bestand"},
     std::nullopt,
     false},
    {"DroppedTwoWorkbooks",
     [](Win32MainWindow& w) {
       // Both names would be accepted alone, so the refusal comes from their number.
       SendMessageW(
           w.handle(), WM_DROPFILES,
           reinterpret_cast<WPARAM>(dropOf({L"C:\\Lonen\\juli.xlsx", L"C:\\Lonen\\aug.xlsx"})), 0);
     },
     {"Te veel bestanden"},
     std::nullopt,
     false},
};

class Win32MainWindowHandTest : public Win32MainWindowTest,
                                public ::testing::WithParamInterface<HandCase> {};

TEST_P(Win32MainWindowHandTest, HandsTheFlowWhatTheUserDoes) {
  const HandCase& c = GetParam();
  FakeFront front;
  MainWindowFlow flow(front);
  Win32MainWindow window(flow, instance());
  window.show();
  // Handles what show() left in the queue before the user acts; the second call handles what the
  // action itself posted.
  pumpMessages();
  c.act(window);
  pumpMessages();
  std::vector<std::string> titles;
  for (const auto& box : front.boxes) {
    titles.push_back(box.title);
    EXPECT_EQ(box.owner, BoxOwner::kMainWindow);
  }
  // The whole list is compared, so a missing box, an extra one or a wrong order fails.
  EXPECT_EQ(titles, std::vector<std::string>(c.boxTitles.begin(), c.boxTitles.end()));
  EXPECT_EQ(flow.gone(), c.gone);
  EXPECT_EQ(window.exists(), !c.gone) << "the window destroys itself once the flow is gone";
  if (c.accepted) {
    ASSERT_TRUE(flow.filename().has_value());
    EXPECT_EQ(flow.filename()->wstring(), *c.accepted);
  } else {
    EXPECT_FALSE(flow.filename().has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, Win32MainWindowHandTest, ::testing::ValuesIn(kHandCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
