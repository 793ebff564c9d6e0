/*
 * Reads a dialog from its live windows. readBox walks the child windows for text and buttons, asks
 * the dialog for its default button and then has iconOf identify the icon. That last step copies
 * the icon's area from the screen into one Canvas, draws each system icon into another and
 * compares the pixels, so the box has to stay up and uncovered until readBox returns. The small
 * window helpers serve both this reading and outside callers.
 */
#include "tests/windows/shown_box.h"

#include <cstdint>
#include <optional>

namespace tv::testing {
namespace {

// A 32-bit top-down bitmap of `width` by `height` pixels selected into a
// memory device context.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first. Rows of 32-bit pixels need no padding, so pixel
    // (x, y) lies at y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while a device context holds it, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  // False when the bitmap could not be made; pixel() and samePixels() would then read through
  // null, so callers ask this first.
  bool ready() const { return bits_ != nullptr; }
  std::uint32_t pixel(int x, int y) const {
    // GDI may batch its drawing calls; flushing makes them land before the bits are read directly.
    GdiFlush();
    return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)] &
           0xffffffu;
  }
  // Both canvases must have the same size, since only this one's width and height bound the loop.
  // The mask leaves out the top byte, which holds no colour.
  bool samePixels(const Canvas& other) const {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) {
      if ((bits_[i] & 0xffffffu) != (other.bits_[i] & 0xffffffu)) return false;
    }
    return true;
  }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

// The static control that shows the box's icon, if any.
HWND iconControlOf(HWND box) {
  for (HWND child : childrenOf(box)) {
    // The low style bits of a static control hold one type number, not separate flags, so they are
    // masked and compared whole.
    if (_wcsicmp(classOf(child).c_str(), L"Static") == 0 && IsWindowVisible(child) &&
        (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      return child;
    }
  }
  return nullptr;
}

// Which of Windows' box icons `control` shows on the screen now; nothing
// when none matches.
std::optional<BoxIcon> iconOnScreen(HWND control) {
  RECT area{};
  GetClientRect(control, &area);
  const int width = area.right;
  const int height = area.bottom;
  if (width <= 0 || height <= 0) return std::nullopt;
  POINT origin{0, 0};
  // BitBlt below copies from the screen's device context, which needs screen coordinates.
  ClientToScreen(control, &origin);

  Canvas shown(width, height);
  if (!shown.ready()) return std::nullopt;
  HDC screen = GetDC(nullptr);
  BitBlt(shown.dc(), 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  ReleaseDC(nullptr, screen);

  // The corner pixel is taken as the background, on which the candidates are drawn. A pixel of
  // 0x00F0E0D0 is red F0, green E0, blue D0, and becomes the COLORREF 0x00D0E0F0.
  const std::uint32_t background = shown.pixel(0, 0);
  const struct {
    LPCWSTR id;
    BoxIcon icon;
  } candidates[] = {{IDI_INFORMATION, BoxIcon::kInformation},
                    {IDI_WARNING, BoxIcon::kWarning},
                    {IDI_ERROR, BoxIcon::kError},
                    {IDI_QUESTION, BoxIcon::kQuestion}};
  for (const auto& candidate : candidates) {
    // A fresh canvas each time, or the previous icon would show through the transparent parts of
    // the next.
    Canvas drawn(width, height);
    if (!drawn.ready()) return std::nullopt;
    // COLORREF is 0x00bbggrr, a DIB's pixel 0x00rrggbb.
    HBRUSH brush = CreateSolidBrush(
        RGB((background >> 16) & 0xff, (background >> 8) & 0xff, background & 0xff));
    const RECT all{0, 0, width, height};
    FillRect(drawn.dc(), &all, brush);
    DeleteObject(brush);
    DrawIconEx(drawn.dc(), 0, 0, LoadIconW(nullptr, candidate.id), width, height, 0, nullptr,
               DI_NORMAL);
    // One differing pixel rules a candidate out, so a box still painting matches none.
    if (drawn.samePixels(shown)) return candidate.icon;
  }
  return std::nullopt;
}

BoxIcon iconOf(HWND box) {
  HWND control = iconControlOf(box);
  if (control == nullptr) return BoxIcon::kNone;
  // Twenty tries 100 ms apart make up the two seconds. kOther means an icon control that matched
  // nothing, kNone that there is no such control.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (const std::optional<BoxIcon> icon = iconOnScreen(control)) return *icon;
    Sleep(100);
  }
  return BoxIcon::kOther;
}

// The button Enter presses: the dialog's default, as it tells it.
std::wstring defaultButtonOf(HWND box) {
  DWORD_PTR answer = 0;
  // The reply packs DC_HASDEFID in the high word and the button's id in the low one: 0x534B0007
  // names control 7. The time limit keeps a hung program from blocking the reader.
  if (SendMessageTimeoutW(box, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) == 0 ||
      HIWORD(answer) != DC_HASDEFID) {
    return {};
  }
  HWND button = GetDlgItem(box, LOWORD(answer));
  return button != nullptr ? textOf(button) : std::wstring();
}

}  // namespace

const char* boxIconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::kNone:
      return "none";
    case BoxIcon::kInformation:
      return "information";
    case BoxIcon::kWarning:
      return "warning";
    case BoxIcon::kError:
      return "error";
    case BoxIcon::kQuestion:
      return "question";
    case BoxIcon::kOther:
      return "other";
  }
  // Reached only by a value outside the enumerators.
  return "other";
}

std::wstring textOf(HWND window) {
  // One more character for the terminator. The resize then keeps what was really copied: "OK"
  // needs a buffer of 3 and ends at 2, and a failed call gives an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring classOf(HWND window) {
  // Zeroed first, so a failed call yields an empty name.
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::vector<HWND> childrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        // The callback cannot capture, as Windows takes a plain function pointer; the vector
        // travels in the LPARAM.
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND findTopLevel(const std::wstring& title) {
  struct Search {
    const std::wstring& title;
    HWND found = nullptr;
  } search{title};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        if (IsWindowVisible(window) && textOf(window) == search->title) {
          search->found = window;
          // Ends the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

ShownBox readBox(HWND box) {
  ShownBox shown;
  shown.title = textOf(box);
  for (HWND child : childrenOf(box)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring kind = classOf(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
      // Hidden children were skipped above, so these are just the buttons on view. An empty static
      // does not settle the text: the search goes on to the next one.
      shown.buttons.push_back(textOf(child));
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0 &&
               (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
               shown.text.empty()) {
      shown.text = textOf(child);
    }
  }
  shown.defaultButton = defaultButtonOf(box);
  shown.icon = iconOf(box);
  shown.owner = GetWindow(box, GW_OWNER);
  // The owner is described now because it may be destroyed once the box is answered. Without an
  // owner these fields keep their defaults.
  if (shown.owner != nullptr) {
    shown.ownerVisible = IsWindowVisible(shown.owner) != FALSE;
    shown.ownerTitle = textOf(shown.owner);
  }
  return shown;
}

}  // namespace tv::testing
