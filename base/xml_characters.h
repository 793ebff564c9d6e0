#pragma once

// The characters an XML 1.0 document may hold: one check for the reader of
// the workbook's parts and for the document the conversion writes.

#include <cstddef>
#include <string_view>

#include "base/utf8.h"

namespace tv {

// True when XML 1.0 allows `cp` in a document: tab, line feed, carriage
// return, and from U+0020 on, except the surrogates, U+FFFE and U+FFFF.
constexpr bool isXmlCharacter(char32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// True when `text` is well-formed UTF-8 made only of characters XML 1.0
// allows (isXmlCharacter).
inline bool xmlCanCarry(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte >= 0x20 && byte < 0x80) {  // the commonest characters, all allowed
      ++pos;
    } else if (!isXmlCharacter(nextCodePoint(text, pos))) {
      return false;
    }
  }
  return true;
}

}  // namespace tv
