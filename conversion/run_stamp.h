#pragma once

// The one instant of a run: every Form and both file names use it.

#include <string>

namespace tv {

struct RunStamp {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  std::string dag() const;          // "2024-09-03"
  std::string uur() const;          // "08:05:09.042" (fraction cut, not rounded)
  std::string verzendatum() const;  // "20240903"
};

// The local date and time now, to the millisecond. The only clock read of a run.
RunStamp takeRunStamp();

}  // namespace tv
