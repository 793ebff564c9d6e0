#pragma once

// Windows only. The project's texts are UTF-8; the Windows API takes and
// gives UTF-16. Every text that crosses between them crosses here.

#include <windows.h>

#include <limits>
#include <string>
#include <string_view>

namespace tv {

// `text` in UTF-16; a byte that is no part of a UTF-8 character becomes
// U+FFFD, so nothing is dropped in silence.
inline std::wstring wideFromUtf8(std::string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
  return wide;
}

// `text` in UTF-8; half of a surrogate pair on its own becomes U+FFFD.
inline std::string utf8FromWide(std::wstring_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace tv
