/*
 * Looks anomalies up by code in the glossary's table, then checks the parsers that turn an
 * answer's severity and result code into typed values and the test for a period number. An unknown
 * code gives a null pointer and an unknown value std::nullopt, so callers must check before use.
 */
#include "answers/glossary.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Glossary, FindsAnAnomalyByItsCode) {
  const GlossaryAnomaly* invalid = findAnomaly("00024-003");
  // Asserted, not expected: the next lines read through the pointer and would crash on null.
  ASSERT_NE(invalid, nullptr);
  EXPECT_EQ(invalid->title, "Ongeldig");
  EXPECT_EQ(invalid->severity, Severity::kB);

  const GlossaryAnomaly* late = findAnomaly("90373-460");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->title, "Laattijdige aangifte");
  EXPECT_EQ(late->severity, Severity::kNP);

  // Titles come in UTF-8, from a glossary in ISO-8859-1.
  ASSERT_NE(findAnomaly("00062-009"), nullptr);
  EXPECT_EQ(findAnomaly("00062-009")->title, "Leeftijd te verifi\xC3\xABren");
}

TEST(Glossary, ADeclarationsAnomalyTakesTheDeclarationsListing) {
  // 00014-022 is NP among the declaration's zones, B among the notification's.
  ASSERT_NE(findAnomaly("00014-022"), nullptr);
  EXPECT_EQ(findAnomaly("00014-022")->severity, Severity::kNP);
}

TEST(Glossary, KnowsNoOtherCode) {
  // A code must match in full: a prefix, an extra digit or a leading space finds nothing.
  for (const char* code : {"", "00024", "00024-999", "99999-999", "00024-0031", " 00024-003"}) {
    EXPECT_EQ(findAnomaly(code), nullptr) << code;
  }
  // The first and the last of the table are found.
  EXPECT_NE(findAnomaly("00011-001"), nullptr);
  EXPECT_NE(findAnomaly("90480-444"), nullptr);
}

TEST(Glossary, SeveritiesResultCodesAndPeriodNumbersOfItsDomains) {
  EXPECT_EQ(severityOf("B"), Severity::kB);
  EXPECT_EQ(severityOf("NP"), Severity::kNP);
  EXPECT_EQ(severityOf("W"), Severity::kW);
  EXPECT_EQ(severityOf("I"), Severity::kI);
  for (const char* odd : {"", "b", "X", "BB", "N"}) EXPECT_EQ(severityOf(odd), std::nullopt) << odd;

  EXPECT_EQ(resultCodeOf("0"), ResultCode::kNok);
  EXPECT_EQ(resultCodeOf("1"), ResultCode::kOk);
  EXPECT_EQ(resultCodeOf("4"), ResultCode::kTimeOut);
  // The text is matched, not its number: 01 and 1.0 are refused although 1 is a result code.
  for (const char* odd : {"", "5", "9", "01", "-1", "1.0", "x"}) {
    EXPECT_EQ(resultCodeOf(odd), std::nullopt) << odd;
  }

  EXPECT_TRUE(isPeriodId("123456789012"));
  EXPECT_TRUE(isPeriodId("000000000001"));
  // Exactly twelve digits: eleven, thirteen, or twelve characters with a letter or space among
  // them are refused.
  for (const char* odd : {"", "12345678901", "1234567890123", "12345678901a", "1234 5678901"}) {
    EXPECT_FALSE(isPeriodId(odd)) << odd;
  }
}

}  // namespace
}  // namespace tv
