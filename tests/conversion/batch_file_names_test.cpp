/*
 * Checks the sequence in the batch file names and the names built with it, on values alone,
 * without touching a folder. A cell value goes through startingSequence and sequenceText to become
 * the text in the name, while nextSequence gives the value after it, or nothing when it cannot be
 * counted on. batchFileNames then joins that text with header fields and the run's date.
 */
#include "conversion/batch_file_names.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

using testing::date;
using testing::fractional;
using testing::text;
using testing::truth;
using testing::whole;

// Zeros fill the text up to five characters, with sign and decimal point counted: -7 becomes
// "-0007" and 2.5 becomes "002.5". "1e+16" has five already and gets none.
TEST(BatchFileNames, SequenceText) {
  const struct {
    CellValue filenr;
    std::string text;
  } cases[] = {
      {whole("0"), "00001"},       // counts as nothing: 1
      {fractional(0.0), "00001"},  //
      {truth(false), "00001"},     //
      {text(""), "00001"},         //
      {whole("1"), "00001"},
      {whole("7"), "00007"},
      {whole("12345"), "12345"},
      {whole("123456"), "123456"},  // longer: kept whole
      {whole("-7"), "-0007"},       // the sign stays in front
      {whole("98765432109876543210"), "98765432109876543210"},
      {text("7"), "00007"},
      {text("+7"), "+0007"},
      {text("007"), "00007"},
      {text("A"), "0000A"},
      {text("ABCDEFG"), "ABCDEFG"},
      {fractional(2.5), "002.5"},
      {fractional(-2.5), "-02.5"},
      {fractional(1e16), "1e+16"},
      {truth(true), "0TRUE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sequenceText(startingSequence(c.filenr)), c.text)
        << ::testing::PrintToString(c.filenr);
  }
}

// Whole numbers count on digit by digit, whatever their length. Text counts only if it is digits
// with at most a sign before them, and goes on as a number: "007" gives 8, without its zeros. At
// 1e16 neighbouring doubles lie 2 apart, so adding 1 rounds back to the same value and there is no
// next.
TEST(BatchFileNames, CountingOn) {
  const struct {
    CellValue sequence;
    std::optional<CellValue> next;
  } cases[] = {
      {whole("7"), whole("8")},
      {whole("9"), whole("10")},
      {whole("99999"), whole("100000")},
      {whole("99999999999999999999"), whole("100000000000000000000")},
      {whole("18446744073709551615"), whole("18446744073709551616")},  // past 64 bits
      {whole("-7"), whole("-6")},
      {whole("-10"), whole("-9")},
      {whole("-1"), whole("0")},
      {fractional(2.5), fractional(3.5)},
      {fractional(-0.5), fractional(0.5)},
      {fractional(1e16), std::nullopt},  // adding 1 changes nothing
      {fractional(std::numeric_limits<double>::infinity()), std::nullopt},
      {fractional(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
      {text("7"), whole("8")},
      {text("007"), whole("8")},
      {text("+7"), whole("8")},
      {text("-3"), whole("-2")},
      {text("-0"), whole("1")},
      {text("123456789012345678901234"), whole("123456789012345678901235")},
      {text("A"), std::nullopt},
      {text("7A"), std::nullopt},
      {text(" 7"), std::nullopt},
      {text("+"), std::nullopt},
      {text("1.5"), std::nullopt},
      {date(2024, 1, 1), std::nullopt},
      {truth(true), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nextSequence(c.sequence), c.next) << ::testing::PrintToString(c.sequence);
  }
}

TEST(BatchFileNames, NamesJoinTheParts) {
  HeaderFields header;
  header.IdVerzender = "SENDER";
  header.Bestandstype = "R";
  // Only the date reaches the names, with month and day in two digits; the last millisecond of the
  // day must not round up to the 4th.
  const RunStamp stamp{2024, 9, 3, 23, 59, 59, 999};
  EXPECT_EQ(
      batchFileNames(header, stamp, whole("7")),
      (BatchFileNames{"FI.DIMN.SENDER.20240903.00007.R.1.1", "GO.DIMN.SENDER.20240903.00007.R.1"}));
  header.IdVerzender = "été";
  EXPECT_EQ(batchFileNames(header, stamp, text("-12")),
            (BatchFileNames{"FI.DIMN.été.20240903.-0012.R.1.1", "GO.DIMN.été.20240903.-0012.R.1"}));
}

}  // namespace
}  // namespace tv
