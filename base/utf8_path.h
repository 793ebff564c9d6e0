#pragma once

// File names travel through the conversion as UTF-8 text; the file system
// wants paths. These two keep non-ASCII names intact on every platform.

#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace tv
