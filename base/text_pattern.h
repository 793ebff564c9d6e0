#pragma once

// Filling a user text's placeholders: "{naam}" and the like, so each text
// stays one whole sentence in its table, ready for translation.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tv {

using PatternFields = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// `pattern` with each "{name}" of `fields` replaced by its value, in one
// pass: a value (a user's text among them) is never read as a pattern. A
// placeholder without a field stays as it is.
inline std::string fillPattern(std::string_view pattern, PatternFields fields) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t pos = 0; pos < pattern.size();) {
    const std::size_t open = pattern.find('{', pos);
    const std::size_t close = pattern.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
      out += pattern.substr(pos);
      break;
    }
    out += pattern.substr(pos, open - pos);
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
    out += field != fields.end() ? field->second : pattern.substr(open, close + 1 - open);
    pos = close + 1;
  }
  return out;
}

}  // namespace tv
