/*
 * Formats the run's instant as zero-padded text, so that stamps with four-digit years sort by time
 * as plain strings.
 */
#include "conversion/run_stamp.h"

#include <cstdio>

namespace tv {

std::string RunStamp::dag() const {
  // Three ints of at most 11 characters, two dashes and the terminator need 36 bytes, so any field
  // values fit.
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string RunStamp::uur() const {
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", hour, minute, second, millisecond);
  return text;
}

std::string RunStamp::verzendatum() const {
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

}  // namespace tv
