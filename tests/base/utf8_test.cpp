/*
 * Runs one table of byte sequences through both decoders and the encoder. decodeUtf8 tells a
 * malformed sequence from one cut short, so that a caller reading in pieces can wait for more
 * bytes; nextCodePoint works on a whole text and treats both as invalid. The table sits on the
 * borders of each sequence length, where overlong forms, surrogates and values beyond U+10FFFF
 * begin.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(Utf8, DecodesWellFormedSequencesAndNothingElse) {
  const struct {
    const char* name;
    std::string bytes;
    int length;       // decodeUtf8: the sequence's length, 0 not well-formed, -1 cut short
    char32_t cp = 0;  // when length > 0
  } cases[] = {
      {"ascii", "A", 1, U'A'},
      {"nul", std::string(1, '\0'), 1, 0},
      {"two bytes, lowest", "\xC2\x80", 2, 0x80},
      {"two bytes", "\xC3\xA9", 2, 0xE9},
      {"three bytes, lowest", "\xE0\xA0\x80", 3, 0x800},
      {"euro sign", "\xE2\x82\xAC", 3, 0x20AC},
      {"last before surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
      {"first after surrogates", "\xEE\x80\x80", 3, 0xE000},
      {"U+FFFF", "\xEF\xBF\xBF", 3, 0xFFFF},
      {"four bytes, lowest", "\xF0\x90\x80\x80", 4, 0x10000},
      {"emoji", "\xF0\x9F\x98\x80", 4, 0x1F600},
      {"highest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"stray continuation", "\x80", 0},
      {"overlong two bytes", "\xC0\xAF", 0},
      {"overlong two bytes, C1", "\xC1\xBF", 0},
      {"overlong three bytes", "\xE0\x9F\xBF", 0},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"lead beyond F4", "\xF5\x80\x80\x80", 0},
      {"lead FF", "\xFF", 0},
      {"continuation missing", "\xC3(", 0},
      {"third byte not a continuation", "\xE2\x82(", 0},
      {"cut short after one byte", "\xE2", -1},
      {"cut short after two bytes", "\xF0\x9F\x98", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* p = reinterpret_cast<const unsigned char*>(c.bytes.data());
    char32_t cp = 0;
    // The end pointer is what makes E2 alone cut short (-1), while E2 82 followed by a bracket is
    // malformed (0).
    EXPECT_EQ(decodeUtf8(p, p + c.bytes.size(), cp), c.length);
    if (c.length > 0) {
      EXPECT_EQ(cp, c.cp);
      // The encoder writes the same bytes back.
      char out[4];
      EXPECT_EQ(std::string(out, encodeUtf8(cp, out)), c.bytes);
    }
    // A whole text: a sequence cut short is not well-formed either, and
    // each bad byte is passed over alone.
    std::size_t pos = 0;
    const char32_t next = nextCodePoint(c.bytes, pos);
    EXPECT_EQ(next, c.length > 0 ? c.cp : kInvalidCodePoint);
    // After a bad sequence the position moves by one byte, whatever the lead byte promised: F0 9F
    // 98 gives an invalid code point and position 1.
    EXPECT_EQ(pos, c.length > 0 ? static_cast<std::size_t>(c.length) : 1u);
  }
}

TEST(Utf8, WalksAndRebuildsAText) {
  const std::string text = "Ren\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80!";
  std::string rebuilt;
  // The loop has no step of its own, as nextCodePoint moves pos. The text mixes sequences of one
  // to four bytes.
  for (std::size_t pos = 0; pos < text.size();) appendCodePoint(nextCodePoint(text, pos), rebuilt);
  EXPECT_EQ(rebuilt, text);
}

}  // namespace
}  // namespace tv
