/*
 * Recognises the Windows errors for a file that is shared, locked or mapped elsewhere.
 */
#include <windows.h>

#include "answers/platform/file_in_use.h"

namespace tv {

bool isFileInUse(const std::error_code& code) {
  // The numbers mean this only in the system category.
  return code.category() == std::system_category() &&
         (code.value() == ERROR_SHARING_VIOLATION || code.value() == ERROR_LOCK_VIOLATION ||
          code.value() == ERROR_USER_MAPPED_FILE);
}

}  // namespace tv
