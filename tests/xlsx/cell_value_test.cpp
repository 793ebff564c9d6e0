/*
 * Pins the text that cellText gives for each kind of cell value, and that isEmpty goes by the kind
 * of value and not by its text. The number cases fix the exact spelling, since a change there
 * alters what every user of the text sees.
 */
#include "xlsx/cell_value.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

struct TextCase {
  CellValue value;
  std::string text;
};

// The 23-digit whole number does not fit in 64 bits, so its digits must pass through untouched. A
// date at midnight shows no time, while one second later shows it in full.
TEST(CellValue, TextFormOfEveryKind) {
  const TextCase cases[] = {
      {Empty{}, ""},
      {Text{" Jan  Peeters "}, " Jan  Peeters "},
      {Text{""}, ""},
      {WholeNumber{"0"}, "0"},
      {WholeNumber{"-7"}, "-7"},
      {WholeNumber{"12345678901234567890123"}, "12345678901234567890123"},
      {TruthValue{true}, "TRUE"},
      {TruthValue{false}, "FALSE"},
      {DateTime{2024, 9, 1}, "2024-09-01"},
      {DateTime{2024, 9, 1, 8, 0, 0}, "2024-09-01T08:00:00"},
      {DateTime{2024, 9, 1, 0, 0, 1}, "2024-09-01T00:00:01"},
      {DateTime{987, 1, 2, 23, 59, 59}, "0987-01-02T23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellText(c.value), c.text) << testing::show(c.value);
  }
}

TEST(CellValue, FractionalNumbersTakeTheShortestRoundTripDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      // Plain form for decimal exponents -4..15, at least one digit after the point.
      {12.5, "12.5"},
      {3.0, "3.0"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {1e15, "1000000000000000.0"},
      {123456789.125, "123456789.125"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      // Exponent form outside it: lower-case e, a sign, two digits or more.
      {1e16, "1e+16"},
      {1.5e-05, "1.5e-05"},
      {-1.5e-05, "-1.5e-05"},
      {1.2345678901234568e+17, "1.2345678901234568e+17"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellText(FractionalNumber{c.value}), c.text) << c.text;
  }
}

// Text{""} has the same text form as an empty cell, so comparing texts could not tell them apart.
TEST(CellValue, OnlyTheEmptyKindIsEmpty) {
  EXPECT_TRUE(isEmpty(CellValue{}));
  EXPECT_FALSE(isEmpty(Text{""}));
  EXPECT_FALSE(isEmpty(WholeNumber{"0"}));
  EXPECT_FALSE(isEmpty(TruthValue{false}));
}

}  // namespace
}  // namespace tv
