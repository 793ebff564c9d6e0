#pragma once

// The window's texts are UTF-8; the Windows API takes UTF-16. Every text the
// Win32 front-end hands to Windows crosses here.

#include <string>
#include <string_view>

namespace tv {

// `text` in UTF-16; a byte that is no part of a UTF-8 character becomes
// U+FFFD, so nothing is dropped in silence.
std::wstring wideFromUtf8(std::string_view text);

}  // namespace tv
