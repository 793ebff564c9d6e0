#pragma once

// The one crossing between Qt's texts and the core's paths. Both directions go
// through UTF-16, so names outside ASCII (and, on Windows, outside the ANSI
// code page) survive unchanged.

#include <QString>
#include <filesystem>

namespace tv {

std::filesystem::path toPath(const QString& text);
QString toQString(const std::filesystem::path& path);

}  // namespace tv
