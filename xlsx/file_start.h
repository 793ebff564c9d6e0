#pragma once

// The first bytes of a file, read as the workbook is read: by the path whole
// (on Windows as UTF-16, at any length) and, on Windows, sharing the file
// with whoever else holds it open.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tv {

// The first `size` bytes of the file at `path`, or all of it when it is
// shorter; std::nullopt when it cannot be opened or read.
std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t size);

}  // namespace tv
