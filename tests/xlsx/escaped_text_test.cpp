/*
 * Checks that appendUnescaped turns _xHHHH_ escapes into UTF-8 and copies everything else as it
 * stands.
 */
#include "xlsx/escaped_text.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// In "_x005F_x000D_" the first escape uses up its closing underscore, so the rest no longer starts
// an escape and stays literal. D83D followed by DE00 joins into one four-byte character.
TEST(EscapedText, DecodesEscapesAndLeavesEverythingElse) {
  const struct {
    const char* stored;
    const char* text;
  } cases[] = {
      {"", ""},
      {"geen escapes", "geen escapes"},
      {"lijn_x000D_", "lijn\r"},
      {"a_x000D__x000A_b", "a\r\nb"},
      {"_x0009_tab", "\ttab"},
      {"_x005F_x000D_", "_x000D_"},
      {"_x005f_", "_"},
      {"_x00e9_t_x00C9_", "\xC3\xA9t\xC3\x89"},
      {"_x20AC_", "\xE2\x82\xAC"},
      {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
      // Not escapes: they stay as written.
      {"_x000_", "_x000_"},
      {"_x000G_", "_x000G_"},
      {"_X000D_", "_X000D_"},
      {"_x000D", "_x000D"},
      {"__x0041_", "_A"},
      {"_", "_"},
      {"a_b_c", "a_b_c"},
      // A lone surrogate cannot be a character.
      {"_xD83D_", "_xD83D_"},
      {"_xDE00__xD83D_", "_xDE00__xD83D_"},
      {"_xD83D_x", "_xD83D_x"},
  };
  for (const auto& c : cases) {
    // Text already in the output shows that decoding appends and does not overwrite.
    std::string out = "voor:";
    appendUnescaped(c.stored, out);
    EXPECT_EQ(out, std::string("voor:") + c.text) << "stored \"" << c.stored << "\"";
  }
}

}  // namespace
}  // namespace tv
