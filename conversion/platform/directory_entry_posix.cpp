// Folder entries on POSIX systems.

#include <sys/stat.h>
#include <unistd.h>

#include "conversion/platform/directory_entry.h"

namespace tv {

EntryKind entryKind(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return EntryKind::kNothing;
  if (S_ISREG(status.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(status.st_mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

void removeFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }

}  // namespace tv
