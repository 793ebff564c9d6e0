/*
 * Turns serial numbers and ISO 8601 text into a DateTime by way of a day count from 1970-01-01 and
 * the seconds into that day. Both routes end in fromDaysAndSeconds, so a rounding that reaches
 * midnight moves the date on through month and year ends, and the limit to years 1 to 9999 is
 * applied in one place.
 */
#include "xlsx/date_serial.h"

#include <cmath>
#include <cstdint>

namespace tv {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // The year is counted from March, which puts the leap day at its very end; January and February
  // belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Integer division truncates toward zero, so a negative
  // year is shifted first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0, 31,
  // 61, 92 for March to June.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, DateTime& out) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters only on day 146096, the
  // leap day that closes an era: without it the result would be year 400 instead of 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const auto d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int>(yoe + era * 400 + (m <= 2));
  out.month = m;
  out.day = d;
}

// The month indexes the table, so it must already be known to be 1 to 12.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// A date-time from a day number (since 1970-01-01) and seconds into the day.
std::optional<DateTime> fromDaysAndSeconds(std::int64_t days, std::int64_t seconds) {
  DateTime out;
  civilFromDays(days, out);
  if (out.year < 1 || out.year > 9999) return std::nullopt;
  out.hour = static_cast<int>(seconds / 3600);
  out.minute = static_cast<int>(seconds / 60 % 60);
  out.second = static_cast<int>(seconds % 60);
  return out;
}

// Reads exactly `count` digits at `at`, moving `at` past them.
std::optional<int> fixedDigits(std::string_view text, std::size_t& at, std::size_t count) {
  // The helpers never move `at` past the end of the text, so this subtraction cannot wrap.
  if (text.size() - at < count) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += count;
  return value;
}

bool consume(std::string_view text, std::size_t& at, char c) {
  if (at < text.size() && text[at] == c) {
    ++at;
    return true;
  }
  return false;
}

}  // namespace

std::optional<DateTime> dateFromSerial(double serial, DateSystem system) {
  // Beyond any four-digit year in either system; keeps the arithmetic small.
  if (!std::isfinite(serial) || serial < 0 || serial > 3.0e6) return std::nullopt;
  // Rounding comes before the split into day and time, so the seconds never reach 86400: 1.999999
  // becomes 172800 seconds, which is day 2 at midnight.
  const auto total = static_cast<std::int64_t>(std::llround(serial * kSecondsPerDay));
  const std::int64_t serialDay = total / kSecondsPerDay;
  const std::int64_t seconds = total % kSecondsPerDay;

  std::int64_t days;
  if (system == DateSystem::k1904) {
    days = daysFromCivil(1904, 1, 1) + serialDay;
  } else if (serialDay == 0 || serialDay == 60) {
    return std::nullopt;  // "0 January 1900" and "29 February 1900"
  } else if (serialDay < 60) {
    days = daysFromCivil(1899, 12, 31) + serialDay;
  } else {
    // Serial 59 is 28 February 1900 and 61 is 1 March; the base one day earlier makes up for the
    // day 60 that never was.
    days = daysFromCivil(1899, 12, 30) + serialDay;
  }
  return fromDaysAndSeconds(days, seconds);
}

std::optional<DateTime> parseIsoDateTime(std::string_view text) {
  std::size_t at = 0;
  const auto year = fixedDigits(text, at, 4);
  if (!year || !consume(text, at, '-')) return std::nullopt;
  const auto month = fixedDigits(text, at, 2);
  if (!month || !consume(text, at, '-')) return std::nullopt;
  const auto day = fixedDigits(text, at, 2);
  if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
      *day > daysInMonth(*year, *month)) {
    return std::nullopt;
  }

  std::int64_t seconds = 0;
  if (consume(text, at, 'T')) {
    const auto hour = fixedDigits(text, at, 2);
    if (!hour || !consume(text, at, ':')) return std::nullopt;
    const auto minute = fixedDigits(text, at, 2);
    if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
    int second = 0;
    bool roundUp = false;
    if (consume(text, at, ':')) {
      const auto s = fixedDigits(text, at, 2);
      if (!s || *s > 59) return std::nullopt;
      second = *s;
      if (consume(text, at, '.')) {
        const std::size_t fractionStart = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == fractionStart) return std::nullopt;
        // The first digit alone settles the rounding: .49 stays, .5 goes up.
        roundUp = text[fractionStart] >= '5';
      }
    }
    consume(text, at, 'Z');
    // 23:59:59.5 gives 86400 seconds here, which the division below turns into midnight of the
    // next day.
    seconds = *hour * 3600 + *minute * 60 + second + (roundUp ? 1 : 0);
  }
  // Refuses whatever is left over, including an offset such as "+01:00" and a "Z" straight after
  // the date.
  if (at != text.size()) return std::nullopt;

  const std::int64_t days = daysFromCivil(*year, *month, *day) + seconds / kSecondsPerDay;
  return fromDaysAndSeconds(days, seconds % kSecondsPerDay);
}

}  // namespace tv
