/*
 * Recognises --taal while a command line is being parsed, and afterwards switches the program's
 * texts to the language it named. takeLanguageOption only stores the value, a later one replacing
 * an earlier one; useLanguageAskedFor checks it against the known languages, so an unknown name is
 * refused once parsing is done, not during it.
 */
#include "cli/language_option.h"

#include <algorithm>
#include <cstdio>

#include "base/text_pattern.h"
#include "cli/platform/console.h"
#include "texts/texts.h"

namespace tv::cli {
namespace {

constexpr std::string_view kOption = "--taal";
constexpr std::string_view kOptionIs = "--taal=";

constexpr std::string_view kUnknownLanguage =
    N_("{programma}: onbekende taal {taal}; kies nl (Nederlands) of fr (Frans)\n");
constexpr std::string_view kLanguageMissing = N_("{programma}: --taal zonder taal\n");

}  // namespace

LanguageOption takeLanguageOption(std::string_view program,
                                  const std::vector<std::string>& arguments, std::size_t& i,
                                  std::optional<std::string>& language) {
  const std::string_view argument = arguments[i];
  if (argument.starts_with(kOptionIs)) {
    language = std::string(argument.substr(kOptionIs.size()));
    return LanguageOption::kTaken;
  }
  if (argument != kOption) return LanguageOption::kNotIt;
  if (i + 1 == arguments.size()) {
    writeText(stderr, fillPattern(tr(kLanguageMissing), {{"programma", program}}));
    return LanguageOption::kMissing;
  }
  // Stepping `i` onto the value keeps the caller's loop from reading it as an argument of its own:
  // for "--taal fr" at 0, `i` becomes 1 and the loop goes on at 2.
  language = arguments[++i];
  return LanguageOption::kTaken;
}

bool useLanguageAskedFor(std::string_view program, const std::optional<std::string>& language) {
  if (!language) return true;
  const std::vector<std::string_view> known = languages();
  if (std::find(known.begin(), known.end(), *language) == known.end()) {
    writeText(stderr,
              fillPattern(tr(kUnknownLanguage), {{"programma", program}, {"taal", *language}}));
    return false;
  }
  useLanguage(*language);
  return true;
}

}  // namespace tv::cli
