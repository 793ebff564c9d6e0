/*
 * Compares the end of a file name in the path's own character type, so nothing is converted first.
 */
#include "ui/core/xlsx_extension.h"

#include <string_view>

namespace tv {

bool hasXlsxExtension(const std::filesystem::path& file) {
  using Char = std::filesystem::path::value_type;
  static constexpr Char kXlsx[] = {'.', 'x', 'l', 's', 'x'};

  const std::filesystem::path::string_type name = file.filename().native();
  const std::size_t dot = name.rfind(Char('.'));
  if (dot == name.npos) return false;
  // In "..xlsx" the last dot is at 1 and the first other character at 2: refused. A name of dots
  // alone gives npos, refused too.
  if (name.find_first_not_of(Char('.')) >= dot) return false;  // only dots before it
  return std::basic_string_view<Char>(name).substr(dot) ==
         std::basic_string_view<Char>(kXlsx, std::size(kXlsx));
}

}  // namespace tv
