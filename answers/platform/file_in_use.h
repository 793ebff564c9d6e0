#pragma once

// Whether the system refused a file because another program holds it open
// (on Windows a spreadsheet program keeps the workbook it shows open, and it
// cannot be replaced meanwhile).

#include <system_error>

namespace tv {

// True for the system's "in use" failures: on Windows a sharing or lock
// violation; on POSIX systems, which let an open file be replaced, none.
bool isFileInUse(const std::error_code& code);

}  // namespace tv
