#pragma once

// UTF-8, strictly: one decoder that validates, one encoder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// The well-formed UTF-8 sequence at `p`, where `p < end`: its length (1 to
// 4), with its code point in `cp`. 0 when the bytes there are not
// well-formed UTF-8: a stray continuation byte, an overlong form, a
// surrogate, a value beyond U+10FFFF. -1 when `end` comes before the end
// of the sequence that the lead byte starts.
inline int decodeUtf8(const unsigned char* p, const unsigned char* end, char32_t& cp) {
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  int length;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // not overlong
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // not overlong
    if (lead == 0xF4) high = 0x8F;  // not beyond U+10FFFF
  } else {
    return 0;
  }
  if (end - p < length) return -1;
  if (p[1] < low || p[1] > high) return 0;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  return length;
}

// Writes `cp` as UTF-8 to `out` (room for 4 bytes); returns the bytes
// written. REQUIRES: cp is a Unicode scalar value.
inline std::size_t encodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// The code point that starts at `text[pos]`, advancing `pos` past it.
// Returns kInvalidCodePoint (and advances one byte) for a byte sequence that
// is not well-formed UTF-8, a truncated one included.
// REQUIRES: pos < text.size().
inline char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  char32_t cp;
  const int length = decodeUtf8(p, p + (text.size() - pos), cp);
  if (length <= 0) {
    ++pos;
    return kInvalidCodePoint;
  }
  pos += static_cast<std::size_t>(length);
  return cp;
}

// Appends `cp` to `out` as UTF-8. REQUIRES: cp is a Unicode scalar value.
inline void appendCodePoint(char32_t cp, std::string& out) {
  char bytes[4];
  out.append(bytes, encodeUtf8(cp, bytes));
}

}  // namespace tv
