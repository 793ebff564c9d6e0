// Starting the disk's work early on Linux: sync_file_range starts writing
// the pages of a range out and returns without waiting for them.

#include <fcntl.h>

#include "conversion/platform/output_file.h"

namespace tv {

void OutputFile::startWriteBack(std::uint64_t offset, std::uint64_t length) {
  // A failure is no concern of the caller's: sync() waits for all of it anyway.
  ::sync_file_range(static_cast<int>(handle_.get()), static_cast<off64_t>(offset),
                    static_cast<off64_t>(length), SYNC_FILE_RANGE_WRITE);
}

}  // namespace tv
