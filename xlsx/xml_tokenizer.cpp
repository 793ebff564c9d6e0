#include "xlsx/xml_tokenizer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>

#include "base/utf8.h"
#include "base/xml_characters.h"
#include "xlsx/xml_stream.h"

namespace tv {
namespace {

constexpr std::size_t kMaxPending = std::size_t{1} << 20;  // one tag, or one declaration
constexpr std::size_t kMaxWant = std::size_t{1} << 20;
constexpr std::size_t kMaxDeclaration = 256;
constexpr std::string_view kXmlUri = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsUri = "http://www.w3.org/2000/xmlns/";
// Bytes past the buffer's capacity, zeroed, so that 16 bytes can be loaded
// at once from wherever a run or a name starts, up to the NUL sentinel.
constexpr std::size_t kPadding = 16;

enum : std::uint8_t {
  kNameStart = 1,  // a name's first character: A-Z a-z _
  kNameChar = 2,   // a name's later characters: also 0-9 . -
  kTextPlain = 4,  // character data passed on as is: printable ASCII but < & ], tab, line feed
  kAttrPlain = 8,  // an attribute value's characters passed on as is: printable ASCII but < & " '
  kSpace = 16,     // blank, tab, line feed, carriage return
};

constexpr std::array<std::uint8_t, 256> makeClasses() {
  std::array<std::uint8_t, 256> c{};
  for (int b = 0x20; b < 0x7F; ++b) c[b] = kTextPlain | kAttrPlain;
  for (int b : {'<', '&', ']'}) c[b] &= static_cast<std::uint8_t>(~kTextPlain);
  for (int b : {'<', '&', '"', '\''}) c[b] &= static_cast<std::uint8_t>(~kAttrPlain);
  c['\t'] = kTextPlain;
  c['\n'] = kTextPlain;
  for (int b = 'A'; b <= 'Z'; ++b) c[b] |= kNameStart | kNameChar;
  for (int b = 'a'; b <= 'z'; ++b) c[b] |= kNameStart | kNameChar;
  c['_'] |= kNameStart | kNameChar;
  for (int b = '0'; b <= '9'; ++b) c[b] |= kNameChar;
  c['.'] |= kNameChar;
  c['-'] |= kNameChar;
  for (int b : {' ', '\t', '\n', '\r'}) c[b] |= kSpace;
  return c;
}

constexpr std::array<std::uint8_t, 256> kClass = makeClasses();

using Byte = unsigned char;

TV_XML_INLINE bool is(Byte b, std::uint8_t cls) { return (kClass[b] & cls) != 0; }

// Whether the scanner takes `cp` as a character, written or referenced: what
// XML allows, less the controls from DEL to U+009F.
bool referable(char32_t cp) { return isXmlCharacter(cp) && !(cp >= 0x7F && cp <= 0x9F); }

// The length of the character at `p` (a byte from 0x80 on) if the scanner
// takes it, 0 if not, -1 when the buffer ends inside it.
int characterLength(const Byte* p, const Byte* end) {
  char32_t cp;
  const int length = decodeUtf8(p, end, cp);
  return length > 0 && !referable(cp) ? 0 : length;
}

// The end of the character data from `p` that is passed on as written: plain
// ASCII, and characters the scanner takes in UTF-8 (as far as the buffer
// holds them whole).
constexpr StopBytes kTextStops{'<', '&', ']', '<'};
constexpr StopBytes kValueStops{'<', '&', '"', '\''};

template <StopBytes stops>
inline const Byte* findAny(const Byte* p, const Byte* end) {
  return reinterpret_cast<const Byte*>(
      tv::findAny<stops>(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end)));
}

// The first byte from `p` outside `cls`, whose complement is what findAny<stops>
// stops at (but for the tab and line feed of kTextPlain, where it may stop
// too). The buffer's NUL sentinel ends every run. With SSE2 the first 16
// bytes are looked at in one step, as most runs in a tag or a leaf are that
// short (the buffer's padding holds the bytes loaded past the sentinel);
// elsewhere the first few one at a time. Then a block at a time.
template <StopBytes stops, std::uint8_t cls>
TV_XML_INLINE const Byte* runEnd(const Byte* p, const Byte* end) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // One more, signed, the bytes below the blank, DEL and those from 0x80 on
  // are all below 0x21.
  __m128i hit = _mm_cmplt_epi8(_mm_sub_epi8(v, _mm_set1_epi8(-1)), _mm_set1_epi8(0x21));
  const auto stop = [&](char c) { hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(c))); };
  if constexpr (stops.a == '<' && stops.b == '&' && stops.c == '"' && stops.d == '\'') {
    // '&' is 0x26 and '\'' 0x27: one bit apart.
    stop('<');
    stop('"');
    hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(1)), _mm_set1_epi8(0x27)));
  } else {
    stop(stops.a);
    if constexpr (stops.b != stops.a) stop(stops.b);
    if constexpr (stops.c != stops.a && stops.c != stops.b) stop(stops.c);
    if constexpr (stops.d != stops.a && stops.d != stops.b && stops.d != stops.c) stop(stops.d);
  }
  const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
  // No stop among the 16 bytes: the sentinel is not among them either.
  if (mask != 0) return p + std::countr_zero(mask);
  return findAny<stops>(p + 16, end);
#else
  for (int i = 0; i < 8; ++i, ++p) {
    if (!is(*p, cls)) return p;
  }
  return findAny<stops>(p, end);
#endif
}

TV_XML_INLINE const Byte* plainEnd(const Byte* p, const Byte* end) {
  for (p = runEnd<kTextStops, kTextPlain>(p, end);; p = findAny<kTextStops>(p, end)) {
    if (*p == '\t' || *p == '\n') {
      ++p;
      continue;
    }
    if (*p < 0x80) return p;
    const int length = characterLength(p, end);
    if (length <= 0) return p;
    p += length;
  }
}

// The masks that keep a word's first `n` bytes in memory: the low ones on a
// little-endian machine.
constexpr std::array<std::uint64_t, 9> makeKeyMasks() {
  std::array<std::uint64_t, 9> masks{};
  for (unsigned n = 0; n < 8; ++n) {
    masks[n] = std::endian::native == std::endian::little ? (std::uint64_t{1} << (8 * n)) - 1
                                                          : ~(~std::uint64_t{0} >> (8 * n));
  }
  masks[8] = ~std::uint64_t{0};
  return masks;
}
constexpr std::array<std::uint64_t, 9> kKeyMasks = makeKeyMasks();

// A name's first 8 bytes as one number (fewer for a shorter name): equal
// names have equal keys, and names of at most 8 bytes equal keys only when
// equal. Reads 8 bytes from `p`.
TV_XML_INLINE std::uint64_t keyOf(const unsigned char* p, std::size_t length) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word & kKeyMasks[std::min<std::size_t>(length, 8)];
}

inline std::uint64_t keyOf(std::string_view name) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), 8));
  return keyOf(bytes, name.size());
}

const std::uint64_t kXmlnsKey = keyOf("xmlns");
const std::uint64_t kXmlKey = keyOf("xml");

// The key of a prefix that `name`, whose key is `key`, starts with.
inline std::uint64_t prefixKeyOf(std::uint64_t key, std::size_t prefixLength) {
  return key & kKeyMasks[std::min<std::size_t>(prefixLength, 8)];
}

// One of 64 hashes of a key, and its bit.
inline unsigned hashOf(std::uint64_t key) {
  return static_cast<unsigned>((key * 0x9E3779B97F4A7C15u) >> 58);
}
inline std::uint64_t bitOf(unsigned hash) { return std::uint64_t{1} << hash; }

// Two names compared byte by byte: names are short.
bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}


using xml_detail::Scan;

// The reference at `p` (an '&'): on kOk, `after` is past its ';' and `out`
// holds its character in UTF-8, `outLength` bytes.
Scan reference(const Byte* p, const Byte* end, const Byte*& after, char* out,
               std::size_t& outLength) {
  const Byte* q = p + 1;
  if (*q == '#') {
    ++q;
    const bool hex = *q == 'x';
    if (hex) ++q;
    std::uint32_t value = 0;
    int digits = 0;
    for (;; ++q) {
      int digit;
      if (*q >= '0' && *q <= '9') {
        digit = *q - '0';
      } else if (hex && *q >= 'a' && *q <= 'f') {
        digit = *q - 'a' + 10;
      } else if (hex && *q >= 'A' && *q <= 'F') {
        digit = *q - 'A' + 10;
      } else {
        break;
      }
      if (++digits > 8) return Scan::kUnsure;
      value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (q >= end) return Scan::kMore;
    if (*q != ';' || digits == 0 || !referable(value)) return Scan::kUnsure;
    outLength = encodeUtf8(value, out);
  } else {
    const Byte* name = q;
    while (*q >= 'a' && *q <= 'z' && q - name < 5) ++q;
    if (q >= end) return Scan::kMore;
    if (*q != ';') return Scan::kUnsure;
    const std::string_view n(reinterpret_cast<const char*>(name),
                             static_cast<std::size_t>(q - name));
    char c;
    if (n == "amp") {
      c = '&';
    } else if (n == "lt") {
      c = '<';
    } else if (n == "gt") {
      c = '>';
    } else if (n == "quot") {
      c = '"';
    } else if (n == "apos") {
      c = '\'';
    } else {
      return Scan::kUnsure;
    }
    out[0] = c;
    outLength = 1;
  }
  after = q + 1;
  return Scan::kOk;
}

// The end of the name at `p`, whose first byte is a name start, with at
// most one prefix: `colon` at its ':' (nullptr without prefix). Where the
// buffer's end cuts the name, the end is there: the caller asks for more.
TV_XML_INLINE const Byte* nameEnd(const Byte* p, const Byte*& colon) {
  colon = nullptr;
  do ++p;
  while (is(*p, kNameChar));
  if (*p == ':') {
    if (!is(p[1], kNameStart)) return p + (p[1] == '\0');
    colon = p++;
    do ++p;
    while (is(*p, kNameChar));
  }
  return p;
}

bool startsWithXml(std::string_view prefix) {
  return prefix.size() >= 3 && (prefix[0] | 0x20) == 'x' && (prefix[1] | 0x20) == 'm' &&
         (prefix[2] | 0x20) == 'l';
}

std::string_view view(const Byte* from, const Byte* to) {
  return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
}

// Whether the end tag of `qname` stands at `p`, past its "</": the name,
// blanks, '>'. On kOk `after` is past it. kMore when the buffer ends first.
// `key` is keyOf(qname).
TV_XML_INLINE Scan closes(const Byte* p, const Byte* end, std::string_view qname, std::uint64_t key,
                   const Byte*& after) {
  if (static_cast<std::size_t>(end - p) <= qname.size()) return Scan::kMore;
  if (keyOf(p, qname.size()) != key) return Scan::kUnsure;
  if (qname.size() > 8 && !same(view(p, p + qname.size()), qname)) return Scan::kUnsure;
  p += qname.size();
  if (*p == '>') {  // as most write it
    after = p + 1;
    return Scan::kOk;
  }
  if (is(*p, kNameChar) || *p == ':') return Scan::kUnsure;
  while (is(*p, kSpace)) ++p;
  if (p >= end) return Scan::kMore;
  if (*p != '>') return Scan::kUnsure;
  after = p + 1;
  return Scan::kOk;
}

// The rest of an attribute value from `p`, where something other than a
// plain character stands; on kOk `at` is the closing `quote`, and `plain`
// false when the value holds a reference or white space other than blanks.
struct ValueRest {
  Scan scan;
  bool plain;
  const Byte* at;
};
ValueRest valueRest(const Byte* p, const Byte* end, Byte quote) {
  bool plain = true;
  const auto done = [&](Scan scan) { return ValueRest{scan, plain, p}; };
  for (;;) {
    const Byte c = *p;
    if (c == quote) return done(Scan::kOk);
    if (p >= end) return done(Scan::kMore);
    if (c == '"' || c == '\'') {
      ++p;
    } else if (c == '&') {
      const Byte* after;
      char out[4];
      std::size_t outLength;
      if (Scan s = reference(p, end, after, out, outLength); s != Scan::kOk) return done(s);
      p = after;
      plain = false;
    } else if (c == '\t' || c == '\n' || c == '\r') {
      ++p;
      plain = false;
    } else if (c >= 0x80) {
      const int length = characterLength(p, end);
      if (length <= 0) return done(length < 0 ? Scan::kMore : Scan::kUnsure);
      p += length;
    } else {
      return done(Scan::kUnsure);  // '<' or a control character
    }
    p = findAny<kValueStops>(p, end);
  }
}

}  // namespace

struct XmlTokenizer::Attribute {
  std::string_view name;     // as written, with its prefix
  std::string_view value;    // as written
  std::uint64_t key;         // keyOf(name)
  std::uint32_t localStart;  // where the local name starts in `name`: 0 without prefix
  bool plain;                // see Token::plain

  std::string_view local() const { return name.substr(localStart); }
  // Empty when none.
  std::string_view prefix() const { return name.substr(0, localStart - (localStart > 0)); }
};

// One start tag as read, before anything in the tokenizer changes.
struct XmlTokenizer::Tag {
  std::string_view name;   // qualified, as written
  std::uint64_t key;       // keyOf(name)
  std::size_t localStart;  // where the local name starts in `name`: 0 without prefix
  std::size_t attributeCount;  // in t.attributes_
  bool declares;  // an attribute declares a namespace
  // The attributes with a prefix other than xmlns.
  std::size_t prefixed;
  // Whether the element holds only character data passed on as written (no
  // reference, carriage return or "]"), possibly none, all at hand up to its
  // end tag.
  bool leaf;
  std::string_view text;       // a leaf's character data
  const unsigned char* after;  // past the tag, or past a leaf's end tag
};

// The steps of scanning, with the tokenizer's state at hand.
struct XmlTokenizer::Steps {
  using Byte = unsigned char;
  static Scan declaration(XmlTokenizer& t);
  static bool quickAttributes(XmlTokenizer& t, const Byte* p, const Byte* end, Tag& tag);
  static Scan readAttributes(XmlTokenizer& t, const Byte* p, const Byte* end, Tag& tag);
  // Whether the tag ends at `p` ("/>" or ">"); then tag.leaf and tag.after say how.
  static bool tagEnds(const Byte* p, Tag& tag);
  // The index of the attribute read named `name` (its first 8 bytes `key`),
  // which `slot` (from readSlots_ or readLetters_, not 0) may point to;
  // t.readCount_ when it is none of them.
  static std::size_t readIndex(const XmlTokenizer& t, std::uint8_t slot, std::uint64_t key,
                               std::string_view name);
  static Scan readTag(XmlTokenizer& t, const Byte* p, const Byte* end, Tag& tag);
  static Scan startTag(XmlTokenizer& t);
  // These two take what they need of the tag by value, so that the tag
  // itself can stay in registers.
  static bool bindNamespaces(XmlTokenizer& t, std::size_t attributeCount);
  static bool resolveNames(XmlTokenizer& t, const Tag& tag, NamespaceId& ns);
  static bool resolveAttributes(XmlTokenizer& t, std::size_t attributeCount,
                                std::size_t prefixed);
  static Scan endTag(XmlTokenizer& t);
  // Character data from pos_; kOk at '<', kMore at the end of the buffer.
  static Scan text(XmlTokenizer& t, bool keep, bool& produced);
};

TV_XML_INLINE bool XmlTokenizer::Steps::tagEnds(const Byte* p, Tag& tag) {
  if (p[0] == '>') {
    tag.leaf = false;  // so far
    tag.after = p + 1;
    return true;
  }
  if (p[0] == '/' && p[1] == '>') {
    tag.leaf = true;
    tag.after = p + 2;
    return true;
  }
  return false;
}

TV_XML_INLINE std::size_t XmlTokenizer::Steps::readIndex(const XmlTokenizer& t, std::uint8_t slot,
                                                         std::uint64_t key,
                                                         std::string_view name) {
  const auto reads = [&](std::size_t i) {
    return t.readKeys_[i] == key && t.readSizes_[i] == name.size() &&
           (name.size() <= 8 || same(t.read_[i], name));
  };
  if (slot != kManyRead) return reads(slot - 1) ? slot - 1 : t.readCount_;
  std::size_t i = 0;
  while (i < t.readCount_ && !reads(i)) ++i;
  return i;
}

// The attributes from `p` to the tag's end, where they are written as most
// write them: each after one blank, `name="value"` or with single quotes,
// the value plain (runEnd reaches its quote), no two names with one first
// letter (and so none twice), no namespace declaration. Then true: those the
// caller reads are in the token, the prefixed ones alone in t.attributes_
// (tag.attributeCount of them), and tag.after ends past the tag. False
// elsewhere, with the token's values part written: readAttributes()
// decides, from `p` again.
TV_XML_INLINE bool XmlTokenizer::Steps::quickAttributes(XmlTokenizer& t, const Byte* p,
                                                        const Byte* end, Tag& tag) {
  Attribute* const list = t.attributes_.get();
  Token& token = t.token_;
  std::size_t prefixed = 0;
  std::uint64_t letters = 0;  // a bit for each first letter met
  std::uint32_t present = 0;  // the attributes read met, all plain
  for (;;) {
    if (*p != ' ') {
      if (tagEnds(p, tag)) break;
      return false;
    }
    const Byte* const nameStart = ++p;
    const Byte first = *p;
    if (!is(first, kNameStart)) return false;
    // A name start is a letter or '_': 64 bits tell them apart.
    const std::uint64_t letter = std::uint64_t{1} << (first & 63);
    if ((letters & letter) != 0) return false;
    letters |= letter;
    const Byte* colon;
    const Byte* const nameStop = nameEnd(p, colon);
    const Byte quote = nameStop[1];
    if (nameStop[0] != '=' || (quote != '"' && quote != '\'')) return false;
    const Byte* const valueStart = nameStop + 2;
    p = runEnd<kValueStops, kAttrPlain>(valueStart, end);
    if (*p != quote) return false;
    const std::size_t size = static_cast<std::size_t>(nameStop - nameStart);
    const std::uint64_t key = keyOf(nameStart, size);
    if (colon != nullptr) {
      if (colon - nameStart == 5 && prefixKeyOf(key, 5) == kXmlnsKey) return false;
      Attribute& a = list[prefixed++];
      a.name = view(nameStart, nameStop);
      a.key = key;
      a.localStart = static_cast<std::uint32_t>(colon + 1 - nameStart);
    } else if (size == 5 && key == kXmlnsKey) {
      return false;
    } else if (const std::uint8_t slot = t.readLetters_[first & 63]; slot != 0) {
      if (const std::size_t i = readIndex(t, slot, key, view(nameStart, nameStop));
          i < t.readCount_) {
        token.values[i] = view(valueStart, p);
        present |= std::uint32_t{1} << i;
      }
    }
    ++p;  // the closing quote
  }
  token.present = present;
  token.plain = present;
  tag.attributeCount = prefixed;
  tag.declares = false;
  tag.prefixed = prefixed;
  return true;
}

// The attributes from `p` to the tag's end as written, none twice, into
// t.attributes_; those the caller reads into the token too; tag.after ends
// past the tag.
TV_XML_NOINLINE Scan XmlTokenizer::Steps::readAttributes(XmlTokenizer& t, const Byte* p,
                                                       const Byte* end, Tag& tag) {
  Attribute* const list = t.attributes_.get();
  Token& token = t.token_;
  std::size_t count = 0;
  bool declares = false;
  std::size_t prefixed = 0;
  std::uint64_t seen = 0;  // a bit for each key met, so that most names are compared with none
  for (;;) {
    Byte c = *p;
    if (!is(c, kSpace)) {
      if (tagEnds(p, tag)) break;
      return p + (c == '/') >= end ? Scan::kMore : Scan::kUnsure;
    }
    do c = *++p;
    while (is(c, kSpace));
    if (!is(c, kNameStart)) {
      if (c == '>' || c == '/') continue;
      return p >= end ? Scan::kMore : Scan::kUnsure;
    }
    if (count == kMaxAttributes) return Scan::kUnsure;

    const Byte* const nameStart = p;
    const Byte* colon;
    p = nameEnd(p, colon);
    const std::string_view name = view(nameStart, p);
    const std::uint64_t key = keyOf(nameStart, name.size());
    Byte quote;
    if (p[0] == '=' && (p[1] == '"' || p[1] == '\'')) {  // as most write it
      quote = p[1];
      p += 2;
    } else {
      while (is(*p, kSpace)) ++p;
      if (*p != '=') return p >= end ? Scan::kMore : Scan::kUnsure;
      ++p;
      while (is(*p, kSpace)) ++p;
      quote = *p;
      if (quote != '"' && quote != '\'') return p >= end ? Scan::kMore : Scan::kUnsure;
      ++p;
    }
    const Byte* const valueStart = p;
    p = runEnd<kValueStops, kAttrPlain>(p, end);
    bool plain = true;
    if (*p != quote) {
      const ValueRest rest = valueRest(p, end, quote);
      if (rest.scan != Scan::kOk) return rest.scan;
      p = rest.at;
      plain = rest.plain;
    }
    const unsigned hash = hashOf(key);
    const std::uint64_t bit = bitOf(hash);
    if ((seen & bit) != 0) {
      for (std::size_t i = 0; i < count; ++i) {
        if (list[i].key == key && list[i].name.size() == name.size() &&
            (name.size() <= 8 || same(list[i].name, name))) {
          return Scan::kUnsure;
        }
      }
    }
    seen |= bit;
    Attribute& a = list[count++];
    a.name = name;
    a.key = key;
    a.localStart = colon ? static_cast<std::uint32_t>(colon + 1 - nameStart) : 0;
    a.value = view(valueStart, p);
    a.plain = plain;
    ++p;  // the closing quote
    if (colon != nullptr) {
      if (colon - nameStart == 5 && prefixKeyOf(key, 5) == kXmlnsKey) {
        declares = true;
      } else {
        ++prefixed;
      }
    } else if (name.size() == 5 && key == kXmlnsKey) {
      declares = true;
    } else if (const std::uint8_t slot = t.readSlots_[hash]; slot != 0) {
      if (const std::size_t i = readIndex(t, slot, key, name); i < t.readCount_) {
        token.values[i] = a.value;
        token.present |= std::uint32_t{1} << i;
        if (plain) token.plain |= std::uint32_t{1} << i;
      }
    }
  }
  tag.attributeCount = count;
  tag.declares = declares;
  tag.prefixed = prefixed;
  return Scan::kOk;
}

// The start tag at `p` (a '<'). Changes nothing in the tokenizer but the
// attributes it holds of the last tag.
TV_XML_INLINE Scan XmlTokenizer::Steps::readTag(XmlTokenizer& t, const Byte* p,
                                                       const Byte* end, Tag& tag) {
  const Byte* const nameStart = p + 1;
  if (!is(*nameStart, kNameStart)) return nameStart >= end ? Scan::kMore : Scan::kUnsure;
  const Byte* colon;
  p = nameEnd(nameStart, colon);
  tag.name = view(nameStart, p);
  tag.key = keyOf(nameStart, tag.name.size());
  tag.localStart = colon ? static_cast<std::size_t>(colon + 1 - nameStart) : 0;
  if (!quickAttributes(t, p, end, tag)) {
    t.token_.present = 0;
    t.token_.plain = 0;
    if (Scan s = readAttributes(t, p, end, tag); s != Scan::kOk) return s;
  }
  tag.text = {};
  // An element that another element's start tag follows is no leaf.
  if (!tag.leaf && !(tag.after[0] == '<' && tag.after[1] != '/')) {
    // Plain character data up to the element's own end tag, all at hand.
    const Byte* const q = plainEnd(tag.after, end);
    const Byte* after;
    if (q[0] == '<' && q[1] == '/' && closes(q + 2, end, tag.name, tag.key, after) == Scan::kOk) {
      tag.leaf = true;
      tag.text = view(tag.after, q);
      tag.after = after;
    }
  }
  return Scan::kOk;
}

XmlTokenizer::XmlTokenizer(PartReader& part, std::size_t chunkSize)
    : part_(part),
      chunkSize_(std::max<std::size_t>(chunkSize, 1)),
      want_(chunkSize_),
      attributes_(std::make_unique<Attribute[]>(kMaxAttributes)) {
  capacity_ = chunkSize_ + 1;
  buffer_ = std::make_unique<char[]>(capacity_ + kPadding);
  buffer_[0] = '\0';
}

XmlTokenizer::~XmlTokenizer() = default;

void XmlTokenizer::nameNamespace(std::string_view uri, NamespaceId id) {
  namespaces_.emplace_back(std::string(uri), id);
}

std::size_t XmlTokenizer::readAttribute(std::string_view name) {
  const std::size_t index = readCount_++;
  read_.emplace_back(name);
  readKeys_[index] = keyOf(name);
  readSizes_[index] = name.size();
  std::uint8_t& slot = readSlots_[hashOf(readKeys_[index])];
  slot = slot == 0 ? static_cast<std::uint8_t>(index + 1) : kManyRead;
  std::uint8_t& letter = readLetters_[static_cast<Byte>(name[0]) & 63];
  letter = letter == 0 ? static_cast<std::uint8_t>(index + 1) : kManyRead;
  return index;
}

XmlTokenizer::NamespaceId XmlTokenizer::namespaceOf(std::string_view uri) const {
  if (uri.empty()) return kNoNamespace;
  for (const auto& [named, id] : namespaces_) {
    if (named == uri) return id;
  }
  return kOtherNamespace;
}

bool XmlTokenizer::refill() {
  if (endOfPart_ || phase_ == Phase::kUnsure) return false;
  const std::size_t pending = end_ - pos_;
  if (pending > kMaxPending) {
    phase_ = Phase::kUnsure;
    return false;
  }
  // A construct that outgrows what was asked for gets geometrically more, so
  // that it is scanned again only a few times.
  want_ = pending >= want_ ? std::min(want_ * 2, kMaxWant) : chunkSize_;
  if (pos_ > 0) {
    keepNames();
    std::memmove(buffer_.get(), buffer_.get() + pos_, pending);
    dropped_ += pos_;
    pos_ = 0;
    end_ = pending;
  }
  if (end_ + want_ + 1 > capacity_) {
    keepNames();
    const std::size_t capacity = std::max(end_ + want_ + 1, capacity_ * 2);
    auto grown = std::make_unique<char[]>(capacity + kPadding);
    std::memcpy(grown.get(), buffer_.get(), end_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  Result<std::size_t> got = part_.read(buffer_.get() + end_, want_);
  if (!got) {
    phase_ = Phase::kUnsure;
    return false;
  }
  if (*got == 0) endOfPart_ = true;
  end_ += *got;
  buffer_[end_] = '\0';
  return true;
}

// Copies the names of the open elements out of the buffer, which is about to
// move on: the bytes before pos_ are dropped, or all move.
void XmlTokenizer::keepNames() {
  std::size_t total = 0;
  for (const Frame& frame : frames_) total += frame.name.size();
  std::vector<char> kept(total);
  char* at = kept.data();
  for (Frame& frame : frames_) {
    std::memcpy(at, frame.name.data(), frame.name.size());
    frame.name = std::string_view(at, frame.name.size());
    at += frame.name.size();
  }
  keptNames_ = std::move(kept);
}

const XmlTokenizer::Token& XmlTokenizer::unsure() {
  phase_ = Phase::kUnsure;
  token_.kind = Kind::kUnsure;
  return token_;
}

TV_XML_INLINE const XmlTokenizer::Binding* XmlTokenizer::lookup(std::string_view prefix,
                                                         std::uint64_t key) const {
  const auto binds = [&](const Binding& binding) {
    return binding.key == key && binding.prefix.size() == prefix.size() &&
           (prefix.size() <= 8 || same(binding.prefix, prefix));
  };
  if (lastFound_ != kNoBinding && binds(bindings_[lastFound_])) return &bindings_[lastFound_];
  for (std::size_t i = bindings_.size(); i-- > 0;) {
    if (binds(bindings_[i])) {
      lastFound_ = i;
      return &bindings_[i];
    }
  }
  return nullptr;
}

// The namespace URI of a resolved attribute's prefix: "xml" alone binds the XML namespace.
std::string_view XmlTokenizer::uriOf(std::string_view attributePrefix, std::uint64_t key) const {
  return attributePrefix == "xml" ? kXmlUri : std::string_view(lookup(attributePrefix, key)->uri);
}

Scan XmlTokenizer::Steps::declaration(XmlTokenizer& t) {
  const char* const base = t.buffer_.get();
  const std::string_view available(base + t.pos_, t.end_ - t.pos_);
  if (available.size() < 6 && !t.endOfPart_) return Scan::kMore;
  if (!available.starts_with("<?xml") || available.size() < 6 ||
      !is(static_cast<Byte>(available[5]), kSpace)) {
    t.phase_ = Phase::kProlog;  // no declaration
    return Scan::kOk;
  }
  const std::size_t close = available.find("?>");
  if (close == std::string_view::npos) {
    return t.endOfPart_ || available.size() > kMaxDeclaration ? Scan::kUnsure : Scan::kMore;
  }
  std::string_view rest = available.substr(5, close - 5);
  // Each pseudo-attribute: blanks, name, '=', a quoted value of the allowed ones.
  const auto pseudo = [&](std::string_view name,
                          std::initializer_list<std::string_view> values) -> bool {
    std::size_t i = 0;
    while (i < rest.size() && is(static_cast<Byte>(rest[i]), kSpace)) ++i;
    if (i == 0 || rest.substr(i, name.size()) != name) return false;
    i += name.size();
    while (i < rest.size() && is(static_cast<Byte>(rest[i]), kSpace)) ++i;
    if (i >= rest.size() || rest[i] != '=') return false;
    ++i;
    while (i < rest.size() && is(static_cast<Byte>(rest[i]), kSpace)) ++i;
    if (i >= rest.size() || (rest[i] != '"' && rest[i] != '\'')) return false;
    const char quote = rest[i++];
    const std::size_t valueEnd = rest.find(quote, i);
    if (valueEnd == std::string_view::npos) return false;
    const std::string_view value = rest.substr(i, valueEnd - i);
    if (std::find(values.begin(), values.end(), value) == values.end()) return false;
    rest.remove_prefix(valueEnd + 1);
    return true;
  };
  if (!pseudo("version", {"1.0"})) return Scan::kUnsure;
  if (rest.find("encoding") != std::string_view::npos && !pseudo("encoding", {"UTF-8", "utf-8"})) {
    return Scan::kUnsure;
  }
  if (rest.find("standalone") != std::string_view::npos && !pseudo("standalone", {"yes", "no"})) {
    return Scan::kUnsure;
  }
  for (char c : rest) {
    if (!is(static_cast<Byte>(c), kSpace)) return Scan::kUnsure;
  }
  t.pos_ += close + 2;
  t.phase_ = Phase::kProlog;
  return Scan::kOk;
}

// The namespace of the element in `ns`; the attributes' prefixes checked,
// their declarations left out. False where the tokenizer is not sure: an
// unbound or reserved prefix, or two names for one attribute.
TV_XML_INLINE bool XmlTokenizer::Steps::resolveNames(XmlTokenizer& t, const Tag& tag, NamespaceId& ns) {
  if (tag.localStart == 0) {
    if (same(tag.name, "xmlns")) return false;
    ns = t.defaultNs_;
  } else {
    const std::string_view prefix = tag.name.substr(0, tag.localStart - 1);
    if (startsWithXml(prefix)) return false;
    const Binding* binding = t.lookup(prefix, prefixKeyOf(tag.key, prefix.size()));
    if (binding == nullptr) return false;
    ns = binding->ns;
  }
  return tag.prefixed == 0 || resolveAttributes(t, tag.attributeCount, tag.prefixed);
}

TV_XML_INLINE Scan XmlTokenizer::Steps::startTag(XmlTokenizer& t) {
  const Byte* const base = reinterpret_cast<const Byte*>(t.buffer_.get());
  Tag tag;
  if (Scan s = readTag(t, base + t.pos_, base + t.end_, tag); s != Scan::kOk) return s;
  // frames_.size() + 2 >= kMaxXmlDepth, counted in bytes to spare a division.
  const auto* const frames = reinterpret_cast<const char*>(t.frames_.data());
  if (static_cast<std::size_t>(reinterpret_cast<const char*>(t.frames_.data() + t.frames_.size()) -
                               frames) >=
      (static_cast<std::size_t>(kMaxXmlDepth) - 2) * sizeof(Frame)) {
    return Scan::kUnsure;
  }

  // The whole tag is in: from here on the state changes.
  if (!tag.leaf || tag.declares) t.pushFrame(tag.name, tag.key);
  if (tag.declares && !bindNamespaces(t, tag.attributeCount)) return Scan::kUnsure;
  NamespaceId ns;
  if (!resolveNames(t, tag, ns)) return Scan::kUnsure;
  if (tag.leaf && tag.declares) t.popFrame();
  t.pos_ = static_cast<std::size_t>(tag.after - base);
  if (!tag.leaf) {
    t.phase_ = Phase::kContent;
  } else if (t.frames_.empty()) {
    t.phase_ = Phase::kEpilog;
  }
  Token& token = t.token_;
  token.kind = tag.leaf ? Kind::kLeaf : Kind::kStart;
  token.ns = ns;
  token.local = tag.name.substr(tag.localStart);
  token.text = tag.text;
  return Scan::kOk;
}

Scan XmlTokenizer::startTag() { return Steps::startTag(*this); }

// The namespaces the start tag's attributes declare, in scope from here to
// its end. False where the tokenizer is not sure of a declaration.
bool XmlTokenizer::Steps::bindNamespaces(XmlTokenizer& t, std::size_t attributeCount) {
  t.lastFound_ = kNoBinding;  // a new binding may hide the one found last
  for (std::size_t i = 0; i < attributeCount; ++i) {
    const Attribute& a = t.attributes_[i];
    const bool defaultDeclaration = a.name == "xmlns";
    if (!defaultDeclaration && a.prefix() != "xmlns") continue;
    if (!a.plain || a.value == kXmlUri || a.value == kXmlnsUri) return false;
    if (defaultDeclaration) {
      t.bindings_.push_back({std::string(), std::string(a.value), t.namespaceOf(a.value), 0});
      t.default_ = t.bindings_.size() - 1;
      t.defaultNs_ = t.bindings_.back().ns;
    } else {
      if (a.value.empty() || startsWithXml(a.local())) return false;
      t.bindings_.push_back({std::string(a.local()), std::string(a.value), t.namespaceOf(a.value),
                             keyOf(a.local())});
    }
  }
  return true;
}

// Each prefixed attribute's prefix bound, and no two names for one
// attribute. False where the tokenizer is not sure.
bool XmlTokenizer::Steps::resolveAttributes(XmlTokenizer& t, std::size_t attributeCount,
                                            std::size_t prefixed) {
  for (std::size_t i = 0; i < attributeCount; ++i) {
    const Attribute& a = t.attributes_[i];
    if (a.localStart == 0) continue;
    const std::size_t prefixLength = a.localStart - 1;
    const std::uint64_t prefixKey = prefixKeyOf(a.key, prefixLength);
    if ((prefixLength == 5 && prefixKey == kXmlnsKey) ||
        (prefixLength == 3 && prefixKey == kXmlKey)) {
      continue;
    }
    const std::string_view prefix = a.prefix();
    const Binding* binding = t.lookup(prefix, prefixKey);
    if (binding == nullptr) return false;
    // Two prefixes bound to one namespace make two names for one attribute;
    // with one prefixed attribute there are not two.
    if (prefixed < 2) continue;
    for (std::size_t j = 0; j < i; ++j) {
      const Attribute& b = t.attributes_[j];
      if (b.localStart > 0 && !same(b.prefix(), "xmlns") && same(b.local(), a.local()) &&
          !same(b.prefix(), prefix) &&
          t.uriOf(b.prefix(), prefixKeyOf(b.key, b.localStart - 1)) == binding->uri) {
        return false;
      }
    }
  }
  return true;
}

void XmlTokenizer::unbind() {
  const Frame& frame = frames_.back();
  if (bindingBytes() != frame.bindingBytes) {
    bindings_.resize(frame.bindingBytes / sizeof(Binding));
    lastFound_ = kNoBinding;
  }
  if (default_ != frame.defaultBefore) {
    default_ = frame.defaultBefore;
    defaultNs_ = default_ == kNoBinding ? kNoNamespace : bindings_[default_].ns;
  }
}

TV_XML_INLINE void XmlTokenizer::popFrame() {
  const Frame& frame = frames_.back();
  if (bindingBytes() != frame.bindingBytes || default_ != frame.defaultBefore) unbind();
  frames_.pop_back();
  if (frames_.empty()) phase_ = Phase::kEpilog;
}

TV_XML_INLINE Scan XmlTokenizer::Steps::endTag(XmlTokenizer& t) {
  if (t.frames_.empty()) return Scan::kUnsure;
  const Byte* const base = reinterpret_cast<const Byte*>(t.buffer_.get());
  const Byte* after;
  if (Scan s = closes(base + t.pos_ + 2, base + t.end_, t.frames_.back().name,
                         t.frames_.back().key, after);
      s != Scan::kOk) {
    return s;
  }
  t.popFrame();
  t.pos_ = static_cast<std::size_t>(after - base);
  t.token_.kind = Kind::kEnd;
  return Scan::kOk;
}

Scan XmlTokenizer::endTag() { return Steps::endTag(*this); }

Scan XmlTokenizer::Steps::text(XmlTokenizer& t, bool keep, bool& produced) {
  const Byte* const base = reinterpret_cast<const Byte*>(t.buffer_.get());
  const Byte* const end = base + t.end_;
  const Byte* p = base + t.pos_;
  Token& token = t.token_;
  const auto give = [&](std::string_view piece, const Byte* after) {
    token.kind = Kind::kText;
    token.text = piece;
    produced = true;
    t.pos_ = static_cast<std::size_t>(after - base);
    return Scan::kOk;
  };
  const auto stop = [&](Scan scan) {
    t.pos_ = static_cast<std::size_t>(p - base);
    return scan;
  };
  for (;;) {
    const Byte* const run = p;
    p = plainEnd(p, end);
    if (keep && p > run) return give(view(run, p), p);
    const Byte c = *p;
    if (c == '<') return stop(Scan::kOk);
    if (p >= end) return stop(Scan::kMore);
    if (c == '&') {
      const Byte* after;
      std::size_t length;
      if (const Scan s = reference(p, end, after, t.scratch_, length); s != Scan::kOk) {
        return stop(s);
      }
      if (keep) return give(std::string_view(t.scratch_, length), after);
      p = after;
    } else if (c == ']') {
      if (end - p < 3 && !t.endOfPart_) return stop(Scan::kMore);
      if (p[1] == ']' && p[2] == '>') return Scan::kUnsure;
      if (keep) return give("]", p + 1);
      ++p;
    } else if (c == '\r') {
      // A line end is one line feed, as Expat reports it.
      if (p + 1 >= end && !t.endOfPart_) return stop(Scan::kMore);
      const Byte* const after = p[1] == '\n' ? p + 2 : p + 1;
      if (keep) return give("\n", after);
      p = after;
    } else if (c >= 0x80 && characterLength(p, end) < 0) {
      return stop(Scan::kMore);
    } else {
      return Scan::kUnsure;  // a control character, DEL, or UTF-8 the tokenizer does not take
    }
  }
}

const XmlTokenizer::Token& XmlTokenizer::scanOn(bool keepText) {
  for (;;) {
    Scan scan = Scan::kUnsure;
    switch (phase_) {
      case Phase::kContent: {
        const char* const base = buffer_.get();
        if (base[pos_] == '<') {
          const Byte after = static_cast<Byte>(base[pos_ + 1]);
          if (after == '/') {
            scan = endTag();
          } else if (is(after, kNameStart)) {
            scan = startTag();
          } else {
            scan = pos_ + 1 >= end_ ? Scan::kMore : Scan::kUnsure;
          }
          if (scan == Scan::kOk) return token_;
        } else if (pos_ >= end_) {
          scan = Scan::kMore;
        } else {
          bool produced = false;
          scan = Steps::text(*this, keepText, produced);
          if (produced) return token_;
          if (scan == Scan::kOk) continue;  // at '<'
        }
        break;
      }
      case Phase::kDeclaration:
        scan = Steps::declaration(*this);
        break;
      case Phase::kProlog:
      case Phase::kEpilog: {
        const char* const base = buffer_.get();
        while (is(static_cast<Byte>(base[pos_]), kSpace)) ++pos_;
        if (pos_ >= end_) {
          if (endOfPart_ && phase_ == Phase::kEpilog) {
            phase_ = Phase::kDone;
            continue;
          }
          scan = Scan::kMore;
        } else if (phase_ == Phase::kProlog && base[pos_] == '<') {
          if (pos_ + 1 >= end_) {
            scan = Scan::kMore;
          } else if (is(static_cast<Byte>(base[pos_ + 1]), kNameStart)) {
            scan = startTag();
            if (scan == Scan::kOk) return token_;
          }
        }
        break;
      }
      case Phase::kDone:
        token_.kind = Kind::kDone;
        return token_;
      case Phase::kUnsure:
        return unsure();
    }
    if (scan == Scan::kUnsure) return unsure();
    if (scan == Scan::kMore && !refill()) return unsure();
  }
}

}  // namespace tv
