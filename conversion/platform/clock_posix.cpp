// The local clock on POSIX systems.

#include <time.h>

#include "conversion/run_stamp.h"

namespace tv {

RunStamp takeRunStamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  RunStamp stamp;
  stamp.year = local.tm_year + 1900;
  stamp.month = local.tm_mon + 1;
  stamp.day = local.tm_mday;
  stamp.hour = local.tm_hour;
  stamp.minute = local.tm_min;
  stamp.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second is not a valid time
  stamp.millisecond = static_cast<int>(now.tv_nsec / 1'000'000);  // cut, not rounded
  return stamp;
}

}  // namespace tv
