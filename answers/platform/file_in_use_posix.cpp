/*
 * Always answers no, since POSIX lets an open file be replaced.
 */
#include "answers/platform/file_in_use.h"

namespace tv {

bool isFileInUse(const std::error_code&) { return false; }

}  // namespace tv
