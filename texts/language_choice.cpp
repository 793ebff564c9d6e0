/*
 * Reduces what the system says about languages to a short language code. requestedLanguage takes
 * its sources in order and hands the text it picks to languagePart, which keeps the leading
 * lowercase letters of a locale name or gives an empty string. The environment comes in as a
 * function, so the choice itself does not depend on the platform.
 */
#include "texts/language_choice.h"

#include <array>

namespace tv {

std::string languagePart(std::string_view locale) {
  std::size_t end = 0;
  while (end < locale.size() && locale[end] >= 'a' && locale[end] <= 'z') ++end;
  // Capitals are not counted, so "C" and "POSIX" both stop at 0 and give nothing.
  if (end < 2 || end > 3) return {};
  if (end < locale.size() && locale[end] != '_' && locale[end] != '-' && locale[end] != '.' &&
      locale[end] != '@') {
    return {};
  }
  return std::string(locale.substr(0, end));
}

std::string requestedLanguage(const EnvironmentLookup& environment,
                              std::string_view displayLanguage) {
  if (const std::optional<std::string> override = environment("TESSAVIR_TAAL")) {
    if (std::string language = languagePart(*override); !language.empty()) return language;
  }
  if (!displayLanguage.empty()) return languagePart(displayLanguage);
  constexpr std::array<std::string_view, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                          "LANG"};
  for (const std::string_view name : kVariables) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty()) continue;
    // LANGUAGE lists languages in turn, "fr:nl": the first is asked for.
    const std::string_view first = std::string_view(*value).substr(0, value->find(':'));
    return languagePart(first);
  }
  return {};
}

}  // namespace tv
