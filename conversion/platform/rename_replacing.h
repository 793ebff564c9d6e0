#pragma once

// Giving a file a name that something else may have already.

#include <filesystem>

#include "base/result.h"

namespace tv {

// Renames the file `from` to `to`, replacing what has the name `to`, atomically.
// A file under that name is replaced, and so is a link: the link itself goes,
// what it leads to stays as it was. Both lie on the same volume (in the same
// folder, or `from` in a folder inside `to`'s).
// An Error (kIo, the system's reason) when the system refuses, a folder named
// `to` included; nothing has then changed.
Status renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tv
