#include <windows.h>

#include "base/wide_text.h"
#include "texts/language_choice.h"

namespace tv {
namespace {

// The user's display language as a locale name ("fr-BE"); empty when the
// system gives none.
std::string displayLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  return utf8FromWide(name);
}

}  // namespace

std::string requestedLanguage() {
  return requestedLanguage(
      [](std::string_view name) -> std::optional<std::string> {
        const std::wstring wide = wideFromUtf8(name);
        const DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
        if (size == 0) return std::nullopt;
        std::wstring value(size, L'\0');
        value.resize(GetEnvironmentVariableW(wide.c_str(), value.data(), size));
        return utf8FromWide(value);
      },
      displayLanguage());
}

}  // namespace tv
