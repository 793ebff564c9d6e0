#pragma once

#include <filesystem>

namespace tv {

// Whether the final component of `file` has the extension ".xlsx", exactly:
// the extension is the part from the component's last "." on, and a component
// whose characters before that "." are all dots has none. Case counts, so
// "book.XLSX" and "book.xls" are refused, and so are "book" and ".xlsx".
bool hasXlsxExtension(const std::filesystem::path& file);

}  // namespace tv
