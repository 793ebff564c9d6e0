/*
 * Pins how stored number text becomes a typed cell value and how bounded unsigned counts are read.
 * parseNumberText gives back a problem code, a value and a double approximation. The tests look at
 * the value where the problem is kNone and read the approximation on its own. parseUnsigned takes
 * a maximum and yields either the count or nothing. The tests are independent of one another and
 * share no state.
 */
#include "xlsx/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

using Problem = ParsedNumber::Problem;

// One input with its expected outcome. Rows that expect a problem leave value as {}, which is
// never compared.
struct NumberCase {
  const char* text;
  Problem problem;
  CellValue value;  // compared when problem == kNone
};

// The spelling decides the kind, not the magnitude: "7" is whole, while "7.0" and "1e16" are
// fractional. Whole numbers keep their digits as text, so the 29 digits of
// -98765432109876543210987654321 survive, which a double could not hold. A plus sign and leading
// zeros are dropped, and "-0" becomes "0".
TEST(NumberText, DecidesWholeOrFractionalFromTheStoredText) {
  const NumberCase cases[] = {
      {"7", Problem::kNone, WholeNumber{"7"}},
      {"-7", Problem::kNone, WholeNumber{"-7"}},
      {"+7", Problem::kNone, WholeNumber{"7"}},
      {"0042", Problem::kNone, WholeNumber{"42"}},
      {"+0042", Problem::kNone, WholeNumber{"42"}},
      {"-007", Problem::kNone, WholeNumber{"-7"}},
      {"0", Problem::kNone, WholeNumber{"0"}},
      {"000", Problem::kNone, WholeNumber{"0"}},
      {"-0", Problem::kNone, WholeNumber{"0"}},
      {"12345678901234567890", Problem::kNone, WholeNumber{"12345678901234567890"}},
      {"-98765432109876543210987654321", Problem::kNone,
       WholeNumber{"-98765432109876543210987654321"}},
      {"7.0", Problem::kNone, FractionalNumber{7.0}},
      {"12.5", Problem::kNone, FractionalNumber{12.5}},
      {"+12.5", Problem::kNone, FractionalNumber{12.5}},
      {"-0.25", Problem::kNone, FractionalNumber{-0.25}},
      {".5", Problem::kNone, FractionalNumber{0.5}},
      {"5.", Problem::kNone, FractionalNumber{5.0}},
      {"1E+16", Problem::kNone, FractionalNumber{1e16}},
      {"1e16", Problem::kNone, FractionalNumber{1e16}},
      {"1.5e-05", Problem::kNone, FractionalNumber{1.5e-05}},
      {"-1.5E-5", Problem::kNone, FractionalNumber{-1.5e-05}},
      {"INF", Problem::kNone, FractionalNumber{std::numeric_limits<double>::infinity()}},
      {"-Infinity", Problem::kNone, FractionalNumber{-std::numeric_limits<double>::infinity()}},
      {"", Problem::kMalformed, {}},
      {"+", Problem::kMalformed, {}},
      {"-", Problem::kMalformed, {}},
      {".", Problem::kMalformed, {}},
      {"1,5", Problem::kMalformed, {}},
      {" 1", Problem::kMalformed, {}},
      {"1 ", Problem::kMalformed, {}},
      {"--1", Problem::kMalformed, {}},
      {"+-1", Problem::kMalformed, {}},
      {"1.2.3", Problem::kMalformed, {}},
      {"1e", Problem::kMalformed, {}},
      {"1e+", Problem::kMalformed, {}},
      {"e5", Problem::kMalformed, {}},
      {"0x10", Problem::kMalformed, {}},
      {"abc", Problem::kMalformed, {}},
      {"nan(1)", Problem::kMalformed, {}},
      {"1e999", Problem::kOutOfRange, {}},
      {"-1e999", Problem::kOutOfRange, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    // The problem is checked for each case, so 1e999 must report kOutOfRange and not pass as an
    // infinity, though the text "INF" is accepted as one.
    const ParsedNumber parsed = parseNumberText(c.text);
    EXPECT_EQ(parsed.problem, c.problem);
    if (c.problem == Problem::kNone) {
      EXPECT_EQ(parsed.value, c.value);
    }
  }
}

// NaN stands apart from the table because it compares unequal to itself, so EXPECT_EQ on the value
// could not succeed.
TEST(NumberText, NanIsAFractionalNumber) {
  const ParsedNumber parsed = parseNumberText("NaN");
  ASSERT_EQ(parsed.problem, Problem::kNone);
  // std::get throws if the variant holds another type, so the kind is asserted first.
  ASSERT_TRUE(std::holds_alternative<FractionalNumber>(parsed.value));
  EXPECT_TRUE(std::isnan(std::get<FractionalNumber>(parsed.value).value));
}

// The approximation is what a date serial can be computed from when the value itself is kept as
// digits.
TEST(NumberText, ApproximatesWholeNumbersForDates) {
  EXPECT_EQ(parseNumberText("45536").approximate, 45536.0);
  EXPECT_EQ(parseNumberText("-3").approximate, -3.0);
  EXPECT_EQ(parseNumberText("45536.5").approximate, 45536.5);
  // 400 nines lie far above the largest double, about 1.8e308, so the approximation is infinite.
  EXPECT_TRUE(std::isinf(parseNumberText(std::string(400, '9')).approximate));
}

// The maximum is inclusive: with 10 as the limit, "10" is read and "11" is not. Leading zeros do
// not count towards the size, so 28 zeros and a 1 give 1, yet a letter after them still refuses
// the text. Signs, blanks and empty text are refused too.
TEST(NumberText, UnsignedCountsStopAtTheirMaximum) {
  const struct {
    const char* text;
    std::uint64_t max;
    // nullopt stands for malformed text and for a count above max alike.
    std::optional<std::uint64_t> value;
  } cases[] = {
      {"0", 10, 0},
      {"10", 10, 10},
      {"11", 10, std::nullopt},
      {"007", 10, 7},
      {"1048576", 1048576, 1048576},
      {"1048577", 1048576, std::nullopt},
      {"4294967295", 4294967295u, 4294967295u},
      {"4294967296", 4294967295u, std::nullopt},
      {"18446744073709551615", std::numeric_limits<std::uint64_t>::max(),
       std::numeric_limits<std::uint64_t>::max()},
      {"18446744073709551616", std::numeric_limits<std::uint64_t>::max(), std::nullopt},
      {"99999999999999999999999999", std::numeric_limits<std::uint64_t>::max(), std::nullopt},
      // Nineteen digits and fewer always fit; from twenty on, growth is checked.
      {"9999999999999999999", std::numeric_limits<std::uint64_t>::max(), 9999999999999999999u},
      {"00000000000000000000000000001", 10, 1},
      {"0000000000000000000000000001a", 10, std::nullopt},
      {"000000000000000000a", 10, std::nullopt},
      {"1a", 10, std::nullopt},
      {"", 10, std::nullopt},
      {"+1", 10, std::nullopt},
      {"-1", 10, std::nullopt},
      {"1 ", 10, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseUnsigned(c.text, c.max), c.value) << "\"" << c.text << "\" max " << c.max;
  }
}

}  // namespace
}  // namespace tv
