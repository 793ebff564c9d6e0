/*
 * Tests the parsing and the working out of the Plural-Forms rule in a catalog's header. Rules are
 * parsed from text and then asked for the form of given counts; text that is no usable rule must
 * give no value at all.
 */
#include "texts/plural_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

TEST(PluralForms, DutchWithoutAHeader) {
  const PluralForms dutch;
  EXPECT_EQ(dutch.count(), 2u);
  EXPECT_EQ(dutch.form(0), 1u);
  EXPECT_EQ(dutch.form(1), 0u);
  EXPECT_EQ(dutch.form(2), 1u);
}

// Each rule with the forms it gives for the counts 0 to 12, 21, 22, 101, 111.
TEST(PluralForms, TheRulesOfGettextsLanguages) {
  // A `forms` list has one value per count, at the same index. The counts past 10 tell n % 10 from
  // n % 100: in Polish 22 takes form 1 but 12 form 2, and in Slovenian 101 takes form 0.
  const std::vector<std::uint64_t> counts = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 101, 111};
  // In the last case n = 1 gives !1 * 1 + 0 = 0, and the other counts give !0 * 1 + 0 = 1.
  const struct {
    const char* name;
    const char* header;
    std::vector<unsigned> forms;
  } cases[] = {
      {"French", "nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"German", "nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"one form", "nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Polish",
       "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2}},
      {"Slovenian", "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);",
       {3, 0, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3}},
      {"without blanks or brackets", "nplurals=2;plural=n>1", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"negation and arithmetic", "nplurals=2; plural=!(n - 1 == 0) * (2 / 2) + -0;",
       {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PluralForms> rule = PluralForms::parse(c.header);
    ASSERT_TRUE(rule.has_value());
    for (std::size_t i = 0; i < counts.size(); ++i) {
      EXPECT_EQ(rule->form(counts[i]), c.forms[i]) << "n = " << counts[i];
    }
  }
}

TEST(PluralForms, RefusesWhatIsNoRule) {
  const std::string deep = "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";
  // Besides faulty grammar, the list holds rules that can be read but not used: 2 is out of range
  // when nplurals is 2, since forms run from 0 to 1; n leaves that range at n = 2; and n / 0
  // divides by zero.
  for (const std::string& header : std::vector<std::string>{
           "", "nplurals=2;", "plural=(n > 1);", "nplurals=0; plural=0;", "nplurals=7; plural=0;",
           "nplurals=2; plural=(n > 1;", "nplurals=2; plural=n >> 1;", "nplurals=2; plural=m;",
           "nplurals=2; plural=n ? 1;", "nplurals=2; plural=2;", "nplurals=2; plural=n;",
           "nplurals=2; plural=n / 0 + 5;", deep}) {
    EXPECT_FALSE(PluralForms::parse(header).has_value()) << header;
  }
}

}  // namespace
}  // namespace tv
