/*
 * Converts UTF-8 to UTF-16 in two passes: the first asks Windows for the length, the second fills
 * a string of that size.
 */
#include "ui/win32/wide_text.h"

#include <windows.h>

#include <limits>

namespace tv {

std::wstring wideFromUtf8(std::string_view text) {
  // MultiByteToWideChar takes an int length and fails on zero.
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
  return wide;
}

}  // namespace tv
