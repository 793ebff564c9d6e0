/*
 * Tests a template made from one formatted row that recognises later rows with the same bytes
 * apart from the row number. assign takes the bytes and the offsets (holes) where the number
 * stands; match then compares the bytes ahead and reports a row, a mismatch or too few bytes to
 * tell. A match also gives the row's length and number.
 */
#include "xlsx/row_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

// A formatted row numbered 98, and where its number stands.
const std::string kRow98 =
    R"(<row r="98" spans="1:3" s="1"><c r="A98" s="1"/><c r="B98" s="1"/></row>)";
// Offsets of the "98" in the row tag, in A98 and in B98.
const std::vector<std::size_t> kHoles98 = {8, 37, 55};

// The same row with `number` written where 98 was.
std::string row(const std::string& number) {
  // Each digit beyond two shifts the later holes: with three digits they are 8, 38 and 57.
  return "<row r=\"" + number + "\" spans=\"1:3\" s=\"1\"><c r=\"A" + number +
         "\" s=\"1\"/><c r=\"B" + number + "\" s=\"1\"/></row>";
}

TEST(RowTemplate, TakesOnlyARowWhoseNumberStandsInEveryHole) {
  // Guards the offsets above against a change to kRow98.
  for (const std::size_t hole : kHoles98) ASSERT_EQ(kRow98.substr(hole, 2), "98");
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> holes;
    bool taken;
  } cases[] = {
      {"the number in every hole", kRow98, kHoles98, true},
      {"after text", "\r\n  " + kRow98, {12, 41, 59}, true},
      {"no hole", kRow98, {}, false},
      {"a hole elsewhere", kRow98, {8, 20, 37}, false},
      {"a hole inside the number", kRow98, {8, 38}, false},
      {"a cell numbered otherwise", row("98").replace(37, 2, "97"), kHoles98, false},
      {"a leading zero", row("098"), {8, 38, 57}, false},
      {"eight digits", row("10485760"), {8, 43, 67}, false},
  };
  for (const auto& c : cases) {
    RowTemplate row;
    EXPECT_EQ(row.assign(c.bytes, c.holes), c.taken) << c.name;
    // A refused row must leave the template empty, not half filled.
    EXPECT_EQ(row.empty(), !c.taken) << c.name;
  }
}

// kMore means the bytes agree so far but end too early, as when row 101 is cut after 39 bytes, one
// digit into A101. Once a byte differs the answer is kNo, however much follows.
TEST(RowTemplate, MatchesRowsLikeItButForTheirNumber) {
  const struct {
    const char* name;
    std::string ahead;
    RowTemplate::Match match;
    std::uint32_t number;  // on kRow
  } cases[] = {
      {"the next row", row("99") + "<row", RowTemplate::Match::kRow, 99},
      {"a digit more", row("100"), RowTemplate::Match::kRow, 100},
      {"a later row", row("1048576"), RowTemplate::Match::kRow, 1048576},
      {"an earlier row (SheetCells refuses it)", row("5"), RowTemplate::Match::kRow, 5},
      {"the highest number of seven digits", row("9999999"), RowTemplate::Match::kRow, 9999999},
      {"eight digits", row("10000000"), RowTemplate::Match::kNo, 0},
      {"a leading zero", row("099"), RowTemplate::Match::kNo, 0},
      {"no number", row(""), RowTemplate::Match::kNo, 0},
      {"a cell in another row", row("99").replace(37, 2, "98"), RowTemplate::Match::kNo, 0},
      {"a cell number longer", row("99").replace(37, 2, "990"), RowTemplate::Match::kNo, 0},
      {"another attribute", row("99").replace(20, 1, "2"), RowTemplate::Match::kNo, 0},
      {"another end", row("99").substr(0, 66) + "/>", RowTemplate::Match::kNo, 0},
      {"cut in the number", "<row r=\"1", RowTemplate::Match::kMore, 0},
      {"cut in a cell's number", row("101").substr(0, 39), RowTemplate::Match::kMore, 0},
      {"cut at the end", row("99").substr(0, 70), RowTemplate::Match::kMore, 0},
      {"nothing yet", "", RowTemplate::Match::kMore, 0},
      {"something else", "</sheetData>", RowTemplate::Match::kNo, 0},
  };
  for (const auto& c : cases) {
    RowTemplate row;
    ASSERT_TRUE(row.assign(kRow98, kHoles98));
    std::size_t length = 0;
    std::uint32_t number = 0;
    EXPECT_EQ(row.match(c.ahead, length, number), c.match) << c.name;
    // length and number are compared only on kRow.
    if (c.match != RowTemplate::Match::kRow) continue;
    EXPECT_EQ(number, c.number) << c.name;
    // The local variable hides the function row, hence the qualified name. Row 99 takes 72 bytes,
    // and row 100 takes 75, one more for each of its three holes.
    EXPECT_EQ(length, ::tv::row(std::to_string(c.number)).size()) << c.name;
  }
}

// One template serves the whole run, so state left by one match must not spoil the next.
TEST(RowTemplate, MatchesRowAfterRowAcrossEveryCountOfDigits) {
  // The row expected next is kept; rows that skip ahead are matched all the same.
  RowTemplate row;
  ASSERT_TRUE(row.assign(kRow98, kHoles98));
  std::vector<std::uint32_t> numbers;
  // Crosses from two digits to three at 100 and to four at 1000.
  for (std::uint32_t n = 99; n <= 1200; ++n) numbers.push_back(n);
  for (const std::uint32_t n : {1999u, 2000u, 2001u, 9998u, 10000u, 10001u, 99999u, 100000u}) {
    numbers.push_back(n);
  }
  for (const std::uint32_t n : numbers) {
    const std::string bytes = ::tv::row(std::to_string(n));
    std::size_t length = 0;
    std::uint32_t number = 0;
    // The start of another row follows, and length must stop before it.
    ASSERT_EQ(row.match(bytes + "<row r=\"", length, number), RowTemplate::Match::kRow) << n;
    EXPECT_EQ(number, n);
    EXPECT_EQ(length, bytes.size()) << n;
  }
}

}  // namespace
}  // namespace tv
