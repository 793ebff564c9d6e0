/*
 * Checks the two ways a date reaches the reader: as a serial day number, through dateFromSerial,
 * and as ISO text, through parseIsoDateTime. Both give no value for what is not a date, and both
 * round to whole seconds, so the tables concentrate on the places where rounding carries into
 * another day, month or year.
 */
#include "xlsx/date_serial.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

// An expected nullopt means the serial must be refused.
struct SerialCase {
  double serial;
  DateSystem system;
  std::optional<DateTime> expected;
};

constexpr auto k1900 = DateSystem::k1900;
constexpr auto k1904 = DateSystem::k1904;

// Used for the failure messages alone, so that a refused date is readable there too.
std::string show(const std::optional<DateTime>& d) {
  return d ? cellText(*d) : std::string("(no date)");
}

// The same serial lies 1462 days later in the 1904 system: 45536 is 2024-09-01 in one and
// 2028-09-02 in the other, and the last serial drops from 2958465 to 2957003. The fraction is the
// part of the day, so .75 is 18:00.
TEST(DateSerial, ConvertsSerialsInTheWorkbooksDateSystem) {
  const SerialCase cases[] = {
      // 1900 system, with its 29 February 1900 that never was.
      {1, k1900, DateTime{1900, 1, 1}},
      {31, k1900, DateTime{1900, 1, 31}},
      {59, k1900, DateTime{1900, 2, 28}},
      {59.5, k1900, DateTime{1900, 2, 28, 12, 0, 0}},
      {60, k1900, std::nullopt},
      {60.75, k1900, std::nullopt},
      {61, k1900, DateTime{1900, 3, 1}},
      {45536, k1900, DateTime{2024, 9, 1}},
      {45536.75, k1900, DateTime{2024, 9, 1, 18, 0, 0}},
      {2958465, k1900, DateTime{9999, 12, 31}},
      {2958465.99998842, k1900, DateTime{9999, 12, 31, 23, 59, 59}},
      {2958466, k1900, std::nullopt},
      // Day 0 and before shows no date.
      {0, k1900, std::nullopt},
      {0.5, k1900, std::nullopt},
      {-1, k1900, std::nullopt},
      // 1904 system.
      {0, k1904, DateTime{1904, 1, 1}},
      {0.25, k1904, DateTime{1904, 1, 1, 6, 0, 0}},
      {45536, k1904, DateTime{2028, 9, 2}},
      {-0.5, k1904, std::nullopt},
      {2957003, k1904, DateTime{9999, 12, 31}},
      {2957004, k1904, std::nullopt},
      // Not numbers at all.
      {std::numeric_limits<double>::quiet_NaN(), k1900, std::nullopt},
      {std::numeric_limits<double>::infinity(), k1900, std::nullopt},
      {-std::numeric_limits<double>::infinity(), k1904, std::nullopt},
      {1e300, k1900, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dateFromSerial(c.serial, c.system), c.expected)
        << "serial " << c.serial << (c.system == k1904 ? " (1904)" : " (1900)") << " gave "
        << show(dateFromSerial(c.serial, c.system));
  }
}

// A second is about 0.0000116 of a day. 0.99999537 * 86400 is 86399.6, which rounds to the next
// midnight, while 0.99999 gives 86399.1 and stays at 23:59:59. Whether a day exists is judged
// after rounding: 59.999999999 becomes the missing day 60, and 60.999999999 becomes 1 March. A
// negative serial is refused even where rounding would bring it to 0.
TEST(DateSerial, RoundsToTheNearestSecondAsASpreadsheetShowsIt) {
  const SerialCase cases[] = {
      // 08:00 stored with 15 significant digits arrives as 07:59:59.99999.
      {45536.3333333333, k1900, DateTime{2024, 9, 1, 8, 0, 0}},
      {45536.33333333322, k1900, DateTime{2024, 9, 1, 8, 0, 0}},
      // A hair before midnight is the next day's midnight, not the previous day.
      {45536.9999999999, k1900, DateTime{2024, 9, 2}},
      {45536.99999537, k1900, DateTime{2024, 9, 2}},  // 23:59:59.6
      {45536.99999, k1900, DateTime{2024, 9, 1, 23, 59, 59}},
      // A hair after midnight stays that midnight.
      {45537.0000000001, k1900, DateTime{2024, 9, 2}},
      // Rounding carries over a month and a year end.
      {45565.99999999, k1900, DateTime{2024, 10, 1}},
      {45657.99999999, k1900, DateTime{2025, 1, 1}},
      // ...and across the missing 29 February 1900, in both directions.
      {59.999999999, k1900, std::nullopt},
      {60.999999999, k1900, DateTime{1900, 3, 1}},
      {2958465.999999999, k1900, std::nullopt},
      {-0.000000001, k1904, std::nullopt},
  };
  for (const auto& c : cases) {
    // With the stream's usual six digits, 45536.99999537 would print as 45537 and hide which case
    // failed.
    EXPECT_EQ(dateFromSerial(c.serial, c.system), c.expected)
        << std::setprecision(17) << "serial " << c.serial << " gave "
        << show(dateFromSerial(c.serial, c.system));
  }
}

// Fractions of a second round half up and may carry through to a new year; a carry past the end of
// 9999 is refused. 1900-02-29 is refused here as well, as the text names a real calendar day. A
// trailing Z is accepted without shifting the time.
TEST(DateSerial, ReadsIsoDateTimes) {
  const struct {
    const char* text;
    std::optional<DateTime> expected;
  } cases[] = {
      {"2024-09-01", DateTime{2024, 9, 1}},
      {"2024-09-01T08:30", DateTime{2024, 9, 1, 8, 30, 0}},
      {"2024-09-01T08:30:15", DateTime{2024, 9, 1, 8, 30, 15}},
      {"2024-09-01T08:30:15Z", DateTime{2024, 9, 1, 8, 30, 15}},
      {"2024-09-01T08:30:15.4", DateTime{2024, 9, 1, 8, 30, 15}},
      {"2024-09-01T08:30:15.5", DateTime{2024, 9, 1, 8, 30, 16}},
      {"2024-12-31T23:59:59.999", DateTime{2025, 1, 1}},
      {"2024-02-29", DateTime{2024, 2, 29}},
      {"0001-01-01", DateTime{1, 1, 1}},
      {"2023-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-00-10", std::nullopt},
      {"2024-09-00", std::nullopt},
      {"2024-9-1", std::nullopt},
      {"2024-09-01T24:00:00", std::nullopt},
      {"2024-09-01T08:60", std::nullopt},
      {"2024-09-01T08", std::nullopt},
      {"2024-09-01T08:30:15.", std::nullopt},
      {"2024-09-01 08:30", std::nullopt},
      {"9999-12-31T23:59:59.9", std::nullopt},
      {"45536", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseIsoDateTime(c.text), c.expected)
        << "\"" << c.text << "\" gave " << show(parseIsoDateTime(c.text));
  }
}

}  // namespace
}  // namespace tv
