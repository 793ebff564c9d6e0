/*
 * Tests how a language code is taken out of a locale name and how the requested language is chosen
 * from several settings. The first test feeds single names to languagePart(). The second gives
 * requestedLanguage() a lookup over a map instead of the real environment, so the outcome does not
 * depend on the machine.
 */
#include "texts/language_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tv {
namespace {

// The accepted cases have two or three lower-case letters, ended by an underscore, a hyphen or the
// end of the name. C, POSIX, a single letter, capitals and a byte outside ASCII give an empty
// string.
TEST(LanguageChoice, TheLanguagePartOfALocale) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {
      {"fr_BE.UTF-8", "fr"}, {"fr_BE", "fr"}, {"fr", "fr"},         {"fr-BE", "fr"},
      {"nl_BE.UTF-8", "nl"}, {"de_DE@euro", "de"}, {"C", ""},       {"C.UTF-8", ""},
      {"POSIX", ""},         {"", ""},          {"FR_be", ""},     {"f", ""},
      {"fran\xc3\xa7", ""},  {"fra_BE", "fra"},
  };
  for (const auto& c : cases) EXPECT_EQ(languagePart(c.locale), c.language) << c.locale;
}

// What each variable asks for, in turn: the first that is set and not empty
// decides, even when it names no language.
TEST(LanguageChoice, TheOverrideThenTheDisplayLanguageThenTheLocaleVariablesInTurn) {
  using Variables = std::map<std::string, std::string>;
  // With an empty `display` the variables decide. TESSAVIR_TAAL differs from the others: as
  // "frans" it is passed over and LANG decides, while "C" in LC_ALL ends the search with no
  // language.
  const struct {
    const char* name;
    Variables variables;
    const char* display;
    const char* language;
  } cases[] = {
      {"nothing set", {}, "", ""},
      {"LANG", {{"LANG", "fr_BE.UTF-8"}}, "", "fr"},
      {"LC_MESSAGES before LANG", {{"LANG", "nl_BE.UTF-8"}, {"LC_MESSAGES", "fr_BE.UTF-8"}}, "", "fr"},
      {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "nl_BE.UTF-8"}, {"LC_MESSAGES", "fr_BE.UTF-8"}}, "",
       "nl"},
      {"LANGUAGE first, its first entry", {{"LANGUAGE", "fr:nl"}, {"LC_ALL", "nl_BE.UTF-8"}}, "",
       "fr"},
      {"an empty variable is passed over", {{"LANGUAGE", ""}, {"LANG", "fr_FR.UTF-8"}}, "", "fr"},
      {"the C locale asks for none", {{"LC_ALL", "C"}, {"LANG", "fr_BE.UTF-8"}}, "", ""},
      {"English", {{"LANG", "en_US.UTF-8"}}, "", "en"},
      {"the display language before the variables", {{"LANG", "nl_BE.UTF-8"}}, "fr-BE", "fr"},
      {"the override before all", {{"TESSAVIR_TAAL", "fr"}, {"LANG", "nl_BE.UTF-8"}}, "nl-BE", "fr"},
      {"the override to Dutch", {{"TESSAVIR_TAAL", "nl"}, {"LANG", "fr_BE.UTF-8"}}, "fr-FR", "nl"},
      {"an override that names no language is passed over",
       {{"TESSAVIR_TAAL", "frans"}, {"LANG", "fr_BE.UTF-8"}}, "", "fr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // nullopt means not set, an empty string set but empty. The map is keyed by std::string, so
    // the view has to be converted for find().
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = c.variables.find(std::string(name));
      if (found == c.variables.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(requestedLanguage(lookup, c.display), c.language);
  }
}

}  // namespace
}  // namespace tv
