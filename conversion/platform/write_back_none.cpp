// Starting the disk's work early where the system has no way to ask for it
// without waiting (Windows, POSIX systems other than Linux): sync() does all
// of it at the end.

#include "conversion/platform/output_file.h"

namespace tv {

void OutputFile::startWriteBack(std::uint64_t, std::uint64_t) {}

}  // namespace tv
