/*
 * Decodes the escapes in one pass from left to right and copies the stretches between them
 * unchanged. Decoded characters are not scanned again, so an underscore that came from an escape
 * cannot start another one.
 */
#include "xlsx/escaped_text.h"

#include <cstdint>
#include <optional>

#include "base/utf8.h"

namespace tv {
namespace {

constexpr std::size_t kEscapeLength = 7;  // "_xHHHH_"

// The code unit of an escape starting at `at`, if one does.
std::optional<std::uint32_t> escapeAt(std::string_view text, std::size_t at) {
  // `at` may equal the text's size but not exceed it, or the subtraction would wrap.
  if (text.size() - at < kEscapeLength || text[at] != '_' || text[at + 1] != 'x' ||
      text[at + 6] != '_') {
    return std::nullopt;
  }
  std::uint32_t unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const char c = text[i];
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    unit = unit * 16 + digit;
  }
  return unit;
}

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void appendUnescaped(std::string_view text, std::string& out) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t underscore = text.find('_', at);
    if (underscore == std::string_view::npos) {
      out.append(text, at);
      return;
    }
    out.append(text, at, underscore - at);
    at = underscore;
    const std::optional<std::uint32_t> unit = escapeAt(text, at);
    if (!unit) {
      // Only the underscore is passed over, because the next character may start a real escape:
      // "__x0041_" becomes "_A".
      out += '_';
      ++at;
      continue;
    }
    if (isHighSurrogate(*unit)) {
      const std::optional<std::uint32_t> low = escapeAt(text, at + kEscapeLength);
      if (low && isLowSurrogate(*low)) {
        // The pair D83D, DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        appendCodePoint(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00), out);
        at += 2 * kEscapeLength;
        continue;
      }
    }
    // Only this one escape is copied; one that follows a lone high surrogate is decoded on the
    // next round.
    if (isHighSurrogate(*unit) || isLowSurrogate(*unit)) {
      out.append(text, at, kEscapeLength);
    } else {
      appendCodePoint(*unit, out);
    }
    at += kEscapeLength;
  }
}

}  // namespace tv
