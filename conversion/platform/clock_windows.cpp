// The local clock on Windows.

#include <windows.h>

#include <cassert>

#include "conversion/run_stamp.h"

namespace tv {

RunStamp takeRunStamp() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  SYSTEMTIME universal{};
  SYSTEMTIME local{};
  [[maybe_unused]] const BOOL valid = FileTimeToSystemTime(&now, &universal);
  assert(valid);  // fails only for times beyond the year 30827
  // A time zone the system cannot apply leaves the universal time.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) local = universal;
  // Time zones differ by whole minutes: the fraction of the second is the clock's own.
  const ULONGLONG ticks = (ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime;  // 100 ns
  RunStamp stamp;
  stamp.year = local.wYear;
  stamp.month = local.wMonth;
  stamp.day = local.wDay;
  stamp.hour = local.wHour;
  stamp.minute = local.wMinute;
  stamp.second = local.wSecond > 59 ? 59 : local.wSecond;  // a leap second is not a valid time
  stamp.millisecond = static_cast<int>(ticks / 10'000 % 1'000);  // cut, not rounded
  return stamp;
}

}  // namespace tv
