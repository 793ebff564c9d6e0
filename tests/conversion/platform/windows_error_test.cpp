// Windows' file errors told as POSIX systems tell them, so a write failure
// gets the same Dutch reason and the same words on every system.

#include "conversion/platform/windows_error.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/utf8_path.h"
#include "conversion/messages.h"

namespace tv {
namespace {

// Each row is checked twice over: by the words a user may see and by the reason writeFailureOf
// derives. Different Windows codes may share one outcome, as the two codes for a full disk do.
TEST(WindowsError, TellsTheReasonAsPosixSystemsDo) {
  const struct {
    unsigned long code;
    const char* message;
    WriteFailure why;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "No such file or directory", WriteFailure::kOther},
      {ERROR_PATH_NOT_FOUND, "No such file or directory", WriteFailure::kOther},
      {ERROR_ACCESS_DENIED, "Permission denied", WriteFailure::kNoPermission},
      {ERROR_DISK_FULL, "No space left on device", WriteFailure::kDiskFull},
      {ERROR_HANDLE_DISK_FULL, "No space left on device", WriteFailure::kDiskFull},
      {ERROR_WRITE_PROTECT, "Read-only file system", WriteFailure::kReadOnly},
      {kErrorDirectoryNotSupported, "Is a directory", WriteFailure::kFolderInTheWay},
      {ERROR_ALREADY_EXISTS, "File exists", WriteFailure::kOther},
      {ERROR_FILENAME_EXCED_RANGE, "File name too long", WriteFailure::kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The path goes in as a native path and must come back in UTF-8, with é and the slash
    // unchanged.
    const Error error = windowsError(c.code, pathFromUtf8("map é/FI.DIMN"));
    EXPECT_EQ(error.kind, Error::Kind::kIo);
    EXPECT_EQ(error.message, c.message);
    EXPECT_EQ(error.where, "map é/FI.DIMN");
    // writeFailureOf is given only the code, so a right message with an untranslated code would
    // fail here.
    EXPECT_EQ(writeFailureOf(error.code), c.why);
  }
}

TEST(WindowsError, KeepsTheSystemsOwnWordsForTheRest) {
  // A sharing violation stands for the codes without a translation: the original number stays, in
  // the system category.
  const Error error = windowsError(ERROR_SHARING_VIOLATION, "FI.DIMN");
  // The text comes from Windows and may depend on its language, so only its presence is checked.
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(error.code, std::error_code(ERROR_SHARING_VIOLATION, std::system_category()));
  EXPECT_EQ(writeFailureOf(error.code), WriteFailure::kOther);
}

}  // namespace
}  // namespace tv
