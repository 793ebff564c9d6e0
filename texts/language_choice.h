#pragma once

// Which language the user's system asks for, as a language code ("fr",
// "nl", "en"): the first that gives one of
//   TESSAVIR_TAAL       the override, on every system ("fr", "nl")
//   on Windows          the user's display language
//   elsewhere           LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG
// A locale gives its language part: "fr" of "fr_BE.UTF-8"; "C" and "POSIX"
// give none. Empty when none gives one: Dutch, then.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The environment variable `name`, when it is set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The language asked for, from `environment` and, where the system has one,
// its `displayLanguage` (a code or a locale name, "fr-BE"; empty: none).
std::string requestedLanguage(const EnvironmentLookup& environment,
                              std::string_view displayLanguage);

// The language this process's system asks for.
std::string requestedLanguage();

// The language part of a locale or language name: "fr" of "fr_BE.UTF-8",
// "fr-BE" or "fr"; empty for "C", "POSIX" and what holds no language.
std::string languagePart(std::string_view locale);

}  // namespace tv
