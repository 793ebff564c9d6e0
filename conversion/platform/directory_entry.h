#pragma once

// What a name in a folder holds, and taking a file's name away.

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace tv {

enum class EntryKind {
  kNothing,  // no entry, or one that cannot be looked at
  kFile,     // a regular file
  kFolder,
  kOther,  // a device, a pipe, a socket
};

// What has the name `path`. A link is followed to what it leads to; a link
// leading nowhere is kNothing.
EntryKind entryKind(const std::filesystem::path& path);

// The names of the entries in `folder`, without "." and "..", in no order:
// UTF-8 on Windows, the bytes as stored elsewhere. An Error (kIo) when the
// folder cannot be read.
Result<std::vector<std::string>> namesInFolder(const std::filesystem::path& folder);

// Removes the file `path`, as far as the system allows: what cannot be
// removed stays, and nothing is reported.
void removeFile(const std::filesystem::path& path);

}  // namespace tv
