#include "conversion/checks.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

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
