#pragma once

// Giving a file its final name without ever replacing what has that name.

#include <filesystem>

#include "base/result.h"

namespace tv {

// Renames `from` to `to` unless anything (a file, a folder, a link) already
// has the name `to`, atomically. Both lie in the same folder.
// Returns true when renamed, false when `to` exists (nothing changed), or an
// Error (kIo, the system's reason) when the system refused.
Result<bool> renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The same through a hard link and the removal of `from`: renameNoReplace's
// way on file systems that have no atomic rename without replace.
Result<bool> renameByLink(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tv
