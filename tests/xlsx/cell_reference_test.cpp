/*
 * Checks reading and writing of cell references three ways. A table pins the result for chosen
 * good and bad texts, a plain second parser is compared with parseCellReference over thousands of
 * generated texts, and each column up to kMaxColumn is written by cellReference and read back. The
 * second parser shares nothing with the tested one but the result type and the two limits, so a
 * slip has to be made twice to go unseen.
 */
#include "xlsx/cell_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "xlsx/workbook.h"

namespace tv {
namespace {

using Problem = ParsedReference::Problem;

// The edges come from base 26 with A as 1: XFD is 24*676 + 6*26 + 4 = 16384, the last column, so
// XFE is refused. The very long letter and digit runs would wrap a 32-bit count, and still have to
// be refused as too far rather than read as some small number.
TEST(CellReference, ParsesLettersAndRow) {
  const struct {
    const char* text;
    Problem problem;
    std::uint32_t column;
    std::uint32_t row;
  } cases[] = {
      {"A1", Problem::kNone, 1, 1},
      {"B2", Problem::kNone, 2, 2},
      {"Z9", Problem::kNone, 26, 9},
      {"AA10", Problem::kNone, 27, 10},
      {"AB12", Problem::kNone, 28, 12},
      {"ab12", Problem::kNone, 28, 12},
      {"XFD1048576", Problem::kNone, 16384, 1048576},
      {"A001", Problem::kNone, 1, 1},
      {"XFE1", Problem::kColumnTooFar, 0, 0},
      {"ZZZ1", Problem::kColumnTooFar, 0, 0},
      {"AAAA1", Problem::kColumnTooFar, 0, 0},
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1", Problem::kColumnTooFar, 0, 0},
      {"A0", Problem::kRowOutOfRange, 0, 0},
      {"A1048577", Problem::kRowOutOfRange, 0, 0},
      {"A99999999999999999999999", Problem::kRowOutOfRange, 0, 0},
      {"", Problem::kMalformed, 0, 0},
      {"A", Problem::kMalformed, 0, 0},
      {"12", Problem::kMalformed, 0, 0},
      {"1A", Problem::kMalformed, 0, 0},
      {"A1B", Problem::kMalformed, 0, 0},
      {"$A$1", Problem::kMalformed, 0, 0},
      {"A-1", Problem::kMalformed, 0, 0},
      {"A 1", Problem::kMalformed, 0, 0},
      {"\xC3\x89"
       "1",
       Problem::kMalformed, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("reference \"") + c.text + "\"");
    const ParsedReference parsed = parseCellReference(c.text);
    EXPECT_EQ(parsed.problem, c.problem);
    // The zeros in the refused rows are fillers and are not compared here; the generated test
    // below does compare positions of refused texts.
    if (c.problem == Problem::kNone) {
      EXPECT_EQ(parsed.position.column, c.column);
      EXPECT_EQ(parsed.position.row, c.row);
    }
  }
}

// A reference read one character at a time: letters, then a row number that
// stops growing above kMaxRow; the problems in this order.
ParsedReference referenceParse(std::string_view text) {
  std::size_t letters = 0;
  std::uint32_t column = 0;
  while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters])) &&
         static_cast<unsigned char>(text[letters]) < 0x80) {
    // For "AB" this gives 1, then 1*26 + 2 = 28. A long run of letters wraps the unsigned value,
    // which does no harm because the letter count is tested before the column is believed.
    column = column * 26 + static_cast<std::uint32_t>(std::toupper(text[letters]) - 'A' + 1);
    ++letters;
  }
  std::uint64_t row = 0;
  for (std::size_t i = letters; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return {Problem::kMalformed, {}};
    // The cap keeps row*10 far from overflowing however many digits follow, and a capped row stays
    // capped: 1048577 times ten is cut back to 1048577. Leading zeros leave the row at 0.
    row =
        std::min<std::uint64_t>(row * 10 + static_cast<std::uint64_t>(text[i] - '0'), kMaxRow + 1);
  }
  // Covers the empty text, "12" without letters and "A" without digits.
  if (letters == 0 || letters == text.size()) return {Problem::kMalformed, {}};
  // Tested before the row, so "XFE0", wrong in both parts, counts as a column too far.
  if (letters > 3 || column > kMaxColumn) return {Problem::kColumnTooFar, {}};
  if (row == 0 || row > kMaxRow) return {Problem::kRowOutOfRange, {}};
  return {Problem::kNone, {column, static_cast<std::uint32_t>(row)}};
}

// Every split of letters and digits the reading tells apart (row numbers of
// 1 to 12 digits), each also with one character replaced by a neighbour of
// the letters or digits.
TEST(CellReference, ReadsAsOneCharacterAtATime) {
  // '@', '[', '`' and '{' are the ASCII neighbours of 'A', 'Z', 'a' and 'z', which catch a range
  // check that is off by one. "A1" puts a digit before the number, so the row is longer than the
  // number alone.
  const std::string prefixes[] = {"",     "A", "z", "AB", "Xf", "XFD", "XFE",     "ZZZ",
                                  "AAAA", "@", "[", "`",  "{",  "A1",  "\xC3\x89"};
  std::vector<std::string> numbers;
  // Length 0 adds an empty number, which tests each prefix on its own.
  for (std::size_t length = 0; length <= 12; ++length) {
    numbers.push_back(std::string(length, '0'));
    numbers.push_back(std::string(length, '9'));
    if (length > 0) numbers.push_back(std::string(length - 1, '0') + "1");
    if (length > 0) numbers.push_back("1" + std::string(length - 1, '0'));
    std::string counting;
    for (std::size_t i = 0; i < length; ++i) counting += static_cast<char>('1' + i % 9);
    numbers.push_back(counting);
  }
  // 4294967297 is 2^32 + 1 and would pass for row 1 if the row were kept in 32 wrapping bits.
  for (const char* n : {"1048576", "1048577", "01048576", "10485760", "4294967297", "100000"}) {
    numbers.push_back(n);
  }
  // '/' and ':' sit on either side of the digits, and 0xB0 is '0' with the top bit set, which a
  // parser working on several bytes at once could mistake for a digit.
  const char strangers[] = {'/', ':', 'A', 'a', ' ', '\0', '\x80', '\xB0', '\xFF', '$'};
  std::size_t checked = 0;
  for (const std::string& prefix : prefixes) {
    for (const std::string& number : numbers) {
      std::vector<std::string> texts = {prefix + number};
      for (std::size_t at = 0; at < number.size(); ++at) {
        for (const char stranger : strangers) {
          std::string changed = number;
          changed[at] = stranger;
          texts.push_back(prefix + changed);
        }
      }
      for (const std::string& text : texts) {
        const ParsedReference expected = referenceParse(text);
        const ParsedReference parsed = parseCellReference(text);
        ASSERT_EQ(parsed.problem, expected.problem) << '"' << text << '"';
        ASSERT_EQ(parsed.position.column, expected.position.column) << '"' << text << '"';
        ASSERT_EQ(parsed.position.row, expected.position.row) << '"' << text << '"';
        ++checked;
      }
    }
  }
  // Guards against lists that shrink until little is compared. As they stand, 15 prefixes with
  // 4429 texts each give 66435.
  EXPECT_GT(checked, 10000u);
}

TEST(CellReference, NamesEveryColumnAndReadsItBack) {
  const struct {
    std::uint32_t column;
    const char* name;
  } cases[] = {{1, "A1"},   {2, "B1"},    {26, "Z1"},    {27, "AA1"},    {52, "AZ1"},
               {53, "BA1"}, {702, "ZZ1"}, {703, "AAA1"}, {16384, "XFD1"}};
  // The pairs sit where a name grows or a letter rolls over: 702 is 26*26 + 26, hence ZZ, and 703
  // starts AAA. They are needed beside the round trip, which would miss the same mistake made in
  // both directions.
  for (const auto& c : cases) EXPECT_EQ(cellReference(c.column, 1), c.name) << c.column;

  for (std::uint32_t column = 1; column <= kMaxColumn; ++column) {
    const ParsedReference parsed = parseCellReference(cellReference(column, 7));
    ASSERT_EQ(parsed.problem, Problem::kNone) << column;
    ASSERT_EQ(parsed.position.column, column);
    ASSERT_EQ(parsed.position.row, 7u);
  }
}

}  // namespace
}  // namespace tv
