#pragma once

// Date-times as a workbook stores them: serial day numbers and ISO 8601 text.

#include <optional>
#include <string_view>

#include "xlsx/cell_value.h"

namespace tv {

enum class DateSystem {
  k1900,  // serial 1 is 1 January 1900; serial 60 is a 29 February 1900 that never was
  k1904,  // serial 0 is 1 January 1904
};

// The date-time that `serial` (days, fraction = time of day) shows in
// `system`, rounded to the nearest second. std::nullopt when no calendar
// date-time shows it: negative, NaN or infinite, the 1900 system's day 0 and
// its 29 February 1900, or beyond 9999-12-31 23:59:59.
std::optional<DateTime> dateFromSerial(double serial, DateSystem system);

// "YYYY-MM-DD", optionally followed by "THH:MM", ":SS", a fraction of the
// second (rounded to the nearest second) and "Z". std::nullopt for anything
// else or a date that does not exist.
std::optional<DateTime> parseIsoDateTime(std::string_view text);

}  // namespace tv
