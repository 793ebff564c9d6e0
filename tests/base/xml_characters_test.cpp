/*
 * Checks which texts xmlCanCarry accepts: well-formed UTF-8 made up only of characters that XML
 * 1.0 allows.
 */
#include "base/xml_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(XmlCharacters, XmlCanCarry) {
  // Two reasons for refusal are mixed here: characters that are encoded correctly but forbidden,
  // such as U+FFFE or most control characters, and bytes that are not UTF-8 at all.
  const struct {
    std::string text;
    bool carried;
  } cases[] = {
      {"", true},
      {"plain ASCII & <markup>", true},
      {"tab\t line\n return\r", true},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // été € 😀
      {"\xC2\x85", true},                                         // U+0085: allowed
      {"\xEF\xBF\xBD", true},                                     // U+FFFD
      {std::string("nul\0", 4), false},
      {"\x01", false},
      {"\x1F", false},
      {"\x0B", false},
      {"\xEF\xBF\xBE", false},      // U+FFFE
      {"\xEF\xBF\xBF", false},      // U+FFFF
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xC0\xAF", false},          // overlong
      {"\xE2\x82", false},          // truncated
      {"\x80", false},              // stray continuation byte
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    // Printed with escapes, since control characters and broken bytes would be unreadable in a
    // failure message.
    EXPECT_EQ(xmlCanCarry(c.text), c.carried) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace tv
