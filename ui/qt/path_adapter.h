#pragma once

// The one crossing between Qt's texts and the core's texts and paths. Paths
// go both ways through UTF-16, so names outside ASCII (and, on Windows,
// outside the ANSI code page) survive unchanged.

#include <QString>
#include <filesystem>
#include <string_view>

namespace tv {

std::filesystem::path toPath(const QString& text);
QString toQString(const std::filesystem::path& path);

// A UTF-8 text of the core's, such as the window's texts.
QString qtText(std::string_view text);

}  // namespace tv
