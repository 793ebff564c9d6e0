#pragma once

// The command-line programs' option that chooses the language they speak,
// "--taal fr" or "--taal=fr", over what the system asks for (texts/
// language_choice.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::cli {

enum class LanguageOption {
  kNotIt,    // arguments[i] is another argument
  kTaken,    // the option and its value, now in `language`; `i` at its last argument
  kMissing,  // the option without a value; said on standard error
};

// Looks at `arguments[i]`, the argument of `program` being parsed.
LanguageOption takeLanguageOption(std::string_view program,
                                  const std::vector<std::string>& arguments, std::size_t& i,
                                  std::optional<std::string>& language);

// Uses `language`, when given and one the programs speak; false, after
// saying on standard error which ones they speak, when it is not.
bool useLanguageAskedFor(std::string_view program, const std::optional<std::string>& language);

}  // namespace tv::cli
