/*
 * Checks the text forms of a RunStamp and that takeRunStamp reads the local clock. The text forms
 * are compared with fixed stamps. The clock cannot be fixed, so the test takes the system time
 * before and after the call, turns both into stamps with the C library, and requires the result to
 * lie between them.
 */
#include "conversion/run_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>

namespace tv {
namespace {

// The instant `t` on the local clock, as the C library gives it.
RunStamp localStamp(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  // localtime returns a pointer to storage it may reuse, so the value is copied at once.
  const std::tm local = *std::localtime(&seconds);
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
  // The C library counts years from 1900 and months from 0. A leap second, 60, is held at 59 to
  // stay in range. The remainder by 1000 keeps the milliseconds: 1,700,000,000,042 gives 42.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec > 59 ? 59 : local.tm_sec,
          static_cast<int>(sinceEpoch.count() % 1000)};
}

// Milliseconds from a fixed day to `s`, read as a time on one clock.
std::int64_t millisecondsOf(const RunStamp& s) {
  using namespace std::chrono;
  // A count of days lets dates be compared across the end of a month or year: 2024-12-31 and
  // 2025-01-01 are one apart.
  const sys_days day{year{s.year} / month{static_cast<unsigned>(s.month)} /
                     std::chrono::day{static_cast<unsigned>(s.day)}};
  return ((day.time_since_epoch().count() * 24 + s.hour) * 60 + s.minute) * 60'000 +
         s.second * 1000 + s.millisecond;
}

std::string show(const RunStamp& s) { return s.dag() + " " + s.uur(); }

// The rows show the zero padding, where 8, 5, 9 and 42 become 08:05:09.042, and both edges of a
// year.
TEST(RunStamp, TextForms) {
  const struct {
    RunStamp stamp;
    const char* dag;
    const char* uur;
    const char* verzendatum;
  } cases[] = {
      {{2024, 9, 3, 8, 5, 9, 42}, "2024-09-03", "08:05:09.042", "20240903"},
      {{2024, 12, 31, 23, 59, 59, 999}, "2024-12-31", "23:59:59.999", "20241231"},
      {{2025, 1, 1, 0, 0, 0, 0}, "2025-01-01", "00:00:00.000", "20250101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uur);
    EXPECT_EQ(c.stamp.dag(), c.dag);
    EXPECT_EQ(c.stamp.uur(), c.uur);
    EXPECT_EQ(c.stamp.verzendatum(), c.verzendatum);
  }
}

TEST(RunStamp, TheClockGivesAValidInstant) {
  const RunStamp now = takeRunStamp();
  // Also catches a year left as the C library counts it, such as 124 for 2024.
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  EXPECT_TRUE(now.second >= 0 && now.second <= 59);
  EXPECT_TRUE(now.millisecond >= 0 && now.millisecond <= 999);
}

// Local time, not universal time; milliseconds cut, not rounded.
TEST(RunStamp, TheClockGivesTheLocalTimeToTheMillisecond) {
  const auto before = std::chrono::system_clock::now();
  const RunStamp now = takeRunStamp();
  const auto after = std::chrono::system_clock::now();
  const RunStamp earliest = localStamp(before);
  const RunStamp latest = localStamp(after);
  // Equality is allowed, since all three readings may fall in the same millisecond.
  EXPECT_LE(millisecondsOf(earliest), millisecondsOf(now))
      << show(earliest) << " then " << show(now);
  EXPECT_LE(millisecondsOf(now), millisecondsOf(latest)) << show(now) << " then " << show(latest);
}

}  // namespace
}  // namespace tv
