#include "conversion/run_stamp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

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
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  EXPECT_TRUE(now.second >= 0 && now.second <= 59);
  EXPECT_TRUE(now.millisecond >= 0 && now.millisecond <= 999);
}

}  // namespace
}  // namespace tv
