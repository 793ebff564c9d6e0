/*
 * Feeds the process environment to the shared language choice, with an empty display language, so
 * that only variables decide.
 */
#include <cstdlib>

#include "texts/language_choice.h"

namespace tv {

std::string requestedLanguage() {
  return requestedLanguage(
      [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
      },
      {});
}

}  // namespace tv
