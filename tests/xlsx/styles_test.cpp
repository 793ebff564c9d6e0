/*
 * Checks with tables of examples which number formats mark a cell as a date, first by format code
 * and then by built-in id. A date letter counts in either case, but not in quotes, after a
 * backslash or underscore, or in a bracketed colour or locale.
 */
#include "xlsx/styles.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Styles, TellsDateFormatCodesFromOthers) {
  const struct {
    const char* code;
    bool date;
  } cases[] = {
      {"dd/mm/yyyy", true},
      {"d-m-yy", true},
      {"[$-813]d mmmm yyyy", true},
      {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", true},
      {"hh:mm:ss", true},
      {"[h]:mm", true},
      {"mm:ss.0", true},
      {"yyyy", true},
      {"D/M/YYYY", true},
      {"[Red]dd/mm/yyyy", true},
      {"\"Datum: \"dd/mm/yyyy", true},
      {"General", false},
      {"0", false},
      {"0.00", false},
      {"#,##0.00", false},
      {"0.00E+00", false},
      {"\"d\"0", false},
      {"\\d0", false},
      {"[Red]0", false},
      {"[$-813]0.00", false},
      {"[$\xE2\x82\xAC-813] #,##0.00", false},
      {"#,##0 \"dagen\"", false},
      {"_-* #,##0.00\\ [$\xE2\x82\xAC-813]_-;\\-* #,##0.00\\ [$\xE2\x82\xAC-813]_-", false},
      {"0_s", false},
      {"@", false},
      {"", false},
      {"\"open", false},
      {"[open", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isDateFormatCode(c.code), c.date) << "code " << c.code;
  }
}

TEST(Styles, KnowsTheBuiltInDateFormats) {
  // These ids sit at the ends and in the middle of the ranges 14 to 22, 27 to 36, 45 to 47 and 50
  // to 58; the other list holds their neighbours, such as 13 and 23.
  const std::uint64_t dates[] = {14, 18, 22, 27, 30, 36, 45, 46, 47, 50, 54, 58};
  const std::uint64_t others[] = {0, 1, 2, 9, 10, 11, 12, 13, 23, 26, 37, 44, 48, 49, 59, 164};
  for (auto id : dates) EXPECT_TRUE(isBuiltInDateFormat(id)) << id;
  for (auto id : others) EXPECT_FALSE(isBuiltInDateFormat(id)) << id;
}

}  // namespace
}  // namespace tv
