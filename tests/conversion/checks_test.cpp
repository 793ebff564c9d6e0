#include "conversion/checks.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(Checks, XmlCanCarry) {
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
    EXPECT_EQ(xmlCanCarry(c.text), c.carried) << ::testing::PrintToString(c.text);
  }
}

TEST(Checks, FitsInFileName) {
  const struct {
    std::string part;
    bool fits;
  } cases[] = {
      {"SENDER", true},
      {"été-1 (2)", true},
      {"a.b", true},
      {"..", true},
      {"", true},
      {"a/b", false},
      {"a\\b", false},
      {"C:", false},
      {"<", false},
      {">", false},
      {"\"", false},
      {"|", false},
      {"?", false},
      {"*", false},
      {"\t", false},
      {"\n", false},
      {"\x7F", false},
      {"\xC2\x85", false},  // U+0085, a control character
      {"\xC3", false},      // broken UTF-8
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fitsInFileName(c.part), c.fits) << ::testing::PrintToString(c.part);
  }
}

TEST(Checks, IsWhiteSpace) {
  const struct {
    std::string text;
    bool white;
  } cases[] = {
      {"", true}, {" \t\r\n", true}, {" x ", false}, {"\xC2\xA0", false},  // no-break space
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isWhiteSpace(c.text), c.white) << ::testing::PrintToString(c.text);
  }
}

TEST(Checks, NationalNumberIsValid) {
  const struct {
    std::string digits;
    bool valid;
  } cases[] = {
      {"88022999990", true},  // born in the 1900s: 97 - (880229999 mod 97)
      {"01410199955", true},  // a BIS number, month + 40, born from 2000
      {"05031512367", true},  // born from 2000: 97 - (2050315123 mod 97)
      {"05031512338", true},  // the rule for the 1900s fits as well: either will do
      {"88022999991", false},  {"88022999900", false},
      {"00000000097", true},                           // 97 - 0: check digits 97
      {"00000000000", false},  {"8802299999", false},  // 10 digits
      {"880229999900", false},                         // 12 digits
      {"8802299999O", false},                          // a letter
      {"88.02.29-99", false},  {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nationalNumberIsValid(c.digits), c.valid) << c.digits;
  }
}

TEST(Checks, RegistrationNumberCheckDigitsFit) {
  const struct {
    std::string digits;
    bool fit;
  } cases[] = {
      {"175110801", true},  // 96 - (175110800 mod 97)
      {"100006", true},     // the lowest the channel takes
      {"199999934", true},  // the highest
      {"100297", true},     // 96 - 96 is 0: check digits 97
      {"100200", false},    {"175110802", false}, {"0175110801", false},  // more than 9 digits
      {"17511080A", false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registrationNumberCheckDigitsFit(c.digits), c.fit) << c.digits;
  }
}

}  // namespace
}  // namespace tv
