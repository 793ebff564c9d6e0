/*
 * Turns a failed Windows call's error code into an Error that reads like the POSIX one for the
 * same failure. The code goes through two tables: kConditions gives its portable condition, and
 * kReasons gives that condition's text. A code missing from the first table keeps the system
 * category and the system's own text. The caller reads GetLastError() and passes the code in, so
 * nothing here depends on the thread's last error still being intact.
 */
#include "conversion/platform/windows_error.h"

#include <windows.h>

#include <string>
#include <system_error>

#include "base/utf8_path.h"

namespace tv {
namespace {

// The portable condition of each system error a file function gives, as
// POSIX systems report the same failure. Kept here rather than left to the
// standard library, whose tables differ between toolchains.
struct Mapping {
  DWORD code;
  std::errc condition;
};

// Searched from the top, and the first match wins, so a code belongs here once. Several codes may
// share a condition: ERROR_FILE_NOT_FOUND and ERROR_BAD_NETPATH both end as "No such file or
// directory".
constexpr Mapping kConditions[] = {
    {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_INVALID_DRIVE, std::errc::no_such_file_or_directory},
    {ERROR_BAD_NETPATH, std::errc::no_such_file_or_directory},
    {ERROR_BAD_NET_NAME, std::errc::no_such_file_or_directory},
    {ERROR_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_NETWORK_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_CANNOT_MAKE, std::errc::permission_denied},
    {ERROR_PRIVILEGE_NOT_HELD, std::errc::operation_not_permitted},
    {ERROR_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    {kErrorDirectoryNotSupported, std::errc::is_a_directory},
    {ERROR_FILE_EXISTS, std::errc::file_exists},
    {ERROR_ALREADY_EXISTS, std::errc::file_exists},
    {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    {ERROR_CANT_RESOLVE_FILENAME, std::errc::too_many_symbolic_link_levels},
    {ERROR_NOT_SAME_DEVICE, std::errc::cross_device_link},
    {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
    {ERROR_OUTOFMEMORY, std::errc::not_enough_memory},
    {ERROR_TOO_MANY_OPEN_FILES, std::errc::too_many_files_open},
    {ERROR_INVALID_HANDLE, std::errc::bad_file_descriptor},
    {ERROR_WRITE_FAULT, std::errc::io_error},
    {ERROR_READ_FAULT, std::errc::io_error},
    {ERROR_CRC, std::errc::io_error},
    {ERROR_GEN_FAILURE, std::errc::io_error},
};

// The reasons POSIX systems give, word for word; the C libraries of Windows
// word some of them otherwise.
struct Reason {
  std::errc condition;
  const char* text;
};

// Needs a row for each condition used in kConditions; a condition without one would give an Error
// with an empty message.
constexpr Reason kReasons[] = {
    {std::errc::no_such_file_or_directory, "No such file or directory"},
    {std::errc::permission_denied, "Permission denied"},
    {std::errc::operation_not_permitted, "Operation not permitted"},
    {std::errc::no_space_on_device, "No space left on device"},
    {std::errc::read_only_file_system, "Read-only file system"},
    {std::errc::is_a_directory, "Is a directory"},
    {std::errc::file_exists, "File exists"},
    {std::errc::filename_too_long, "File name too long"},
    {std::errc::too_many_symbolic_link_levels, "Too many levels of symbolic links"},
    {std::errc::cross_device_link, "Invalid cross-device link"},
    {std::errc::not_enough_memory, "Cannot allocate memory"},
    {std::errc::too_many_files_open, "Too many open files"},
    {std::errc::bad_file_descriptor, "Bad file descriptor"},
    {std::errc::io_error, "Input/output error"},
};

}  // namespace

Error windowsError(unsigned long code, const std::filesystem::path& path) {
  for (const Mapping& mapping : kConditions) {
    if (mapping.code != code) continue;
    // A code in the generic category, so it compares equal to the same std::errc on every
    // platform. For example, kErrorDirectoryNotSupported (336), which renameReplacing passes for a
    // folder in the way, becomes is_a_directory with the message "Is a directory".
    const std::error_code kept = std::make_error_code(mapping.condition);
    std::string message;
    for (const Reason& reason : kReasons) {
      if (reason.condition == mapping.condition) message = reason.text;
    }
    return Error{Error::Kind::kIo, std::move(message), utf8FromPath(path), kept};
  }
  // The system's own words, for a failure POSIX systems have no name for.
  const std::error_code error(static_cast<int>(code), std::system_category());
  // Here the Error carries the raw Windows number, not a portable condition.
  return Error{Error::Kind::kIo, error.message(), utf8FromPath(path), error};
}

}  // namespace tv
