/*
 * Converts the same texts in both directions between UTF-8 and wide strings, then checks what
 * becomes of a broken byte and of an embedded NUL.
 */
#include "base/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(WideTextTest, CarriesEveryCharacterBetweenUtf8AndUtf16) {
  const struct {
    const char* utf8;
    const wchar_t* utf16;
  } cases[] = {
      {"", L""},
      {"Tessavir", L"Tessavir"},
      {"Meer dan \xc3\xa9\xc3\xa9n bestand", L"Meer dan \u00e9\u00e9n bestand"},
      {"\xe2\x80\xa6 en 5 andere", L"\u2026 en 5 andere"},
      {"\xc5\x81\xc3\xb3\xd0\xb4\xe6\x96\x87", L"\u0141\u00f3\u0434\u6587"},
      {"map \xf0\x9f\x93\x81", L"map \U0001F4C1"},  // a surrogate pair in UTF-16
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wideFromUtf8(c.utf8), std::wstring(c.utf16)) << c.utf8;
    EXPECT_EQ(utf8FromWide(c.utf16), std::string(c.utf8)) << c.utf8;
  }
}

TEST(WideTextTest, ABrokenByteBecomesTheReplacementCharacter) {
  // EB opens a three-byte sequence that never comes, so the single byte becomes U+FFFD and the
  // text before it is kept.
  EXPECT_EQ(wideFromUtf8("Zo\xeb"), L"Zo\ufffd");
  // The lengths are given because a literal would end at the NUL; the conversion must carry it
  // through.
  EXPECT_EQ(wideFromUtf8(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

}  // namespace
}  // namespace tv
