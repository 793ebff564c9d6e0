/*
 * Copies texts and paths between Qt's types and the standard ones; qtText passes the size because
 * a string_view need not end in a null.
 */
#include "ui/qt/path_adapter.h"

#include <string>

namespace tv {

std::filesystem::path toPath(const QString& text) {
  return std::filesystem::path(text.toStdU16String());
}

QString toQString(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tv
