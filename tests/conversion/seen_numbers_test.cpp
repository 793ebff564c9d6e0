/*
 * Checks the table that remembers at which row a number was first met. add returns nothing for a
 * new number and the first row for a known one, without changing that row; find only looks.
 */
#include "conversion/seen_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tv {
namespace {

TEST(SeenNumbers, TellsTheFirstRowOfANumberMetBefore) {
  SeenNumbers seen;
  EXPECT_EQ(seen.add(88022999990, 6), std::nullopt);
  EXPECT_EQ(seen.add(5031512367, 7), std::nullopt);
  EXPECT_EQ(seen.add(88022999990, 9), 6u);
  EXPECT_EQ(seen.add(88022999990, 12), 6u) << "the first row stays";
  // A table that took the number zero for an unused slot would fail here.
  EXPECT_EQ(seen.add(0, 13), std::nullopt) << "zero is a number like any other";
  EXPECT_EQ(seen.add(0, 14), 13u);
  // The largest number and row must fit together without cutting bits off either.
  EXPECT_EQ(seen.add(SeenNumbers::kHighestNumber, SeenNumbers::kHighestRow), std::nullopt);
  EXPECT_EQ(seen.add(SeenNumbers::kHighestNumber, 15), SeenNumbers::kHighestRow);
}

TEST(SeenNumbers, KeepsEveryNumberAsItGrows) {
  // Numbers close together and far apart, past several growths of the table.
  constexpr std::uint32_t kCount = 50'000;
  // Even i give even numbers close together, odd i give odd numbers far apart, so no two are
  // equal. The 64-bit cast matters: from i = 2149 the odd products exceed 32 bits.
  const auto numberOf = [](std::uint32_t i) {
    return i % 2 == 0 ? 85'073'000'000 + i : std::uint64_t{i} * 1'999'993;
  };
  SeenNumbers seen;
  for (std::uint32_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(seen.add(numberOf(i), i + 6), std::nullopt) << i;
  }
  for (std::uint32_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(seen.find(numberOf(i)), i + 6) << i;
    // Row 50,006 belongs to no number, so it would show if add replaced the first row.
    ASSERT_EQ(seen.add(numberOf(i), kCount + 6), i + 6) << i;
  }
  EXPECT_EQ(seen.find(85'073'000'001), std::nullopt);
}

TEST(SeenNumbers, FindsWithoutAdding) {
  SeenNumbers seen;
  EXPECT_EQ(seen.find(88022999990), std::nullopt) << "an empty table";
  EXPECT_EQ(seen.add(88022999990, 6), std::nullopt);
  EXPECT_EQ(seen.find(88022999990), 6u);
  EXPECT_EQ(seen.find(5031512367), std::nullopt);
  EXPECT_EQ(seen.add(5031512367, 7), std::nullopt) << "find added nothing";
}

}  // namespace
}  // namespace tv
