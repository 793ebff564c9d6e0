// Folder entries on POSIX systems.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "conversion/platform/directory_entry.h"

namespace tv {

EntryKind entryKind(const std::filesystem::path& path) {
  struct stat status {};
  // Any failure of stat ends here, a parent folder that may not be searched as much as a missing
  // name.
  if (::stat(path.c_str(), &status) != 0) return EntryKind::kNothing;
  if (S_ISREG(status.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(status.st_mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

Result<std::vector<std::string>> namesInFolder(const std::filesystem::path& folder) {
  // Reads errno when called, so no other system call may come between the failure and this.
  const auto failed = [&] {
    const std::error_code code(errno, std::generic_category());
    return Error{Error::Kind::kIo, "cannot read the folder: " + code.message(), folder.string(),
                 code};
  };
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), &::closedir);
  if (!entries) return failed();
  std::vector<std::string> names;
  for (;;) {
    // readdir gives nullptr both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call so that a value left by earlier work is not taken for a failure.
    errno = 0;
    const dirent* entry = ::readdir(entries.get());
    if (entry == nullptr) break;
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  // The Error is built before `entries` closes the folder, so closedir cannot change errno first.
  if (errno != 0) return failed();
  return names;
}

void removeFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }

}  // namespace tv
