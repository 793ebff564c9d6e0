/*
 * Turns the bytes of a part into tokens with one growing buffer and a phase that moves from
 * declaration through prolog, content and epilog. A step scans from pos_ and answers kOk, kMore or
 * kUnsure; on kMore the loop in next() refills the buffer and runs the step again, so a step must
 * leave the parser's lasting state alone until its construct is complete. Open elements are kept
 * as frames over three stacks: their names, the namespace bindings and the default namespace,
 * which popFrame() winds back together. kUnsure is final, so a failing step need not undo what it
 * has changed.
 */
#include "conversion/xlsx/xml_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "conversion/xlsx/xml_stream.h"

namespace tv {
namespace {

// Checked before a refill, on the bytes that are still unconsumed. Text is consumed as it is
// scanned, so in practice only a tag or declaration can pile up this far.
constexpr std::size_t kMaxPending = std::size_t{1} << 20;  // one tag, or one declaration
constexpr std::size_t kMaxWant = std::size_t{1} << 20;
constexpr std::size_t kMaxAttributes = 64;
constexpr std::size_t kMaxDeclaration = 256;
constexpr std::string_view kXmlUri = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsUri = "http://www.w3.org/2000/xmlns/";

// Bit flags, so that one table lookup answers for several classes at once. NUL and the bytes from
// 0x80 on have no class, and every loop over a class therefore stops at the sentinel and at
// non-ASCII characters without testing for the end of the buffer.
enum : std::uint8_t {
  kNameStart = 1,  // a name's first character: A-Z a-z _
  kNameChar = 2,   // a name's later characters: also 0-9 . -
  kTextPlain = 4,  // character data passed on as is: printable ASCII but < & ], tab, line feed
  kAttrPlain = 8,  // an attribute value's characters passed on as is: printable ASCII but < & " '
  kSpace = 16,     // blank, tab, line feed, carriage return
};

// The order matters: the plain classes are assigned first, the name and space flags are then added
// with |=. Carriage return gets kSpace alone, so that text() stops at it to normalise line ends,
// and "]" is kept out of kTextPlain so that "]]>" is noticed. ":" is no name character, which is
// what lets readName() find the prefix.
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

// Takes an unsigned byte: a plain char may be negative from 0x80 on and would index outside the
// table.
inline bool is(Byte b, std::uint8_t cls) { return (kClass[b] & cls) != 0; }

// The length of the well-formed UTF-8 sequence at `p` (a byte from 0x80 on)
// if it is a character the scanner accepts, 0 if not, -1 when the buffer
// ends inside it.
int utf8Length(const Byte* p, const Byte* end) {
  const Byte lead = p[0];
  int length;
  // The range allowed for the second byte. The special leads below narrow it, which is enough to
  // exclude overlong forms, surrogates and values beyond Unicode; later bytes need only be
  // continuation bytes.
  Byte low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // no C1 control
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // not overlong
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // not overlong
    if (lead == 0xF4) high = 0x8F;  // not beyond U+10FFFF
  } else {
    return 0;
  }
  // Tested before p[1] is looked at, so no byte past the end is judged. A broken sequence cut off
  // by the buffer's end thus asks for more first and is refused afterwards.
  if (end - p < length) return -1;
  if (p[1] < low || p[1] > high) return 0;
  for (int i = 2; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
  }
  // EF BF BE and EF BF BF are U+FFFE and U+FFFF, which XML does not allow.
  if (lead == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return 0;
  return length;
}

// Whether a character reference may name `cp`: what XML allows, less the
// controls from DEL to U+009F.
bool referable(std::uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp < 0x7F) ||
         (cp >= 0xA0 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Writes one to four bytes, so `out` needs room for four. U+20AC, for example, takes the
// three-byte branch and becomes E2 82 AC. The caller has already checked `cp` with referable().
std::size_t encodeUtf8(std::uint32_t cp, char* out) {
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

using Scan = XmlScanner::Scan;

// The reference at `p` (an '&'): on kOk, `after` is past its ';' and `out`
// holds its character in UTF-8, `outLength` bytes.
Scan reference(const Byte* p, const Byte* end, const Byte*& after, char* out,
               std::size_t& outLength) {
  // May be the sentinel when "&" is the last byte at hand; no branch below accepts NUL, so the
  // tests against `end` then give kMore.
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
      // Eight digits are at most 0xFFFFFFFF in hex and 99999999 in decimal, so `value` cannot
      // overflow. Leading zeros count too: a longer reference is left to Expat even if its value
      // is small.
      if (++digits > 8) return Scan::kUnsure;
      value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // The end is tested before the ";", because digits cut off by the buffer may continue: "&#6"
    // could still become "&#65;".
    if (q >= end) return Scan::kMore;
    if (*q != ';' || digits == 0 || !referable(value)) return Scan::kUnsure;
    outLength = encodeUtf8(value, out);
  } else {
    // The longest predefined names have four letters. Stopping after five is enough to tell that a
    // name is none of them, however long it runs.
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

// A name with at most one prefix at `p`; on kOk `p` is past it and `colon`
// at its ':' (nullptr without prefix). kMore when the buffer ends in it.
Scan readName(const Byte*& p, const Byte* end, const Byte*& colon) {
  colon = nullptr;
  // A byte that is no name start may be the sentinel. Only the position tells that apart from a
  // NUL in the data, which is why the scanning code compares with `end` before it refuses
  // something.
  if (!is(*p, kNameStart)) return p >= end ? Scan::kMore : Scan::kUnsure;
  ++p;
  while (is(*p, kNameChar)) ++p;
  if (*p == ':') {
    colon = p++;
    if (!is(*p, kNameStart)) return p >= end ? Scan::kMore : Scan::kUnsure;
    ++p;
    while (is(*p, kNameChar)) ++p;
  }
  // A name that touches the end of the buffer may go on in the next chunk, so it counts as
  // complete only when a byte follows it.
  return p >= end ? Scan::kMore : Scan::kOk;
}

// The `| 0x20` folds ASCII upper case to lower, so "XML" and "xmlFoo" match as well. "xmlns" also
// matches.
bool startsWithXml(std::string_view prefix) {
  return prefix.size() >= 3 && (prefix[0] | 0x20) == 'x' && (prefix[1] | 0x20) == 'm' &&
         (prefix[2] | 0x20) == 'l';
}

// An empty URI is what xmlns="" gives: it takes the default namespace away again, so elements
// without prefix fall back to kNone.
XmlNamespace namespaceOf(std::string_view uri) {
  if (uri.empty()) return XmlNamespace::kNone;
  if (uri == xmlns::kMain || uri == xmlns::kMainStrict) return XmlNamespace::kMain;
  return XmlNamespace::kOther;
}

std::string_view view(const Byte* from, const Byte* to) {
  return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
}

}  // namespace

// A chunk size of 0 is raised to 1, since a request for no bytes would never make progress. One
// extra byte of capacity holds the sentinel, and writing it at once makes the empty buffer valid
// for the first scan, which then asks for a refill.
XmlScanner::XmlScanner(PartReader& part, std::size_t chunkSize)
    : part_(part), chunkSize_(std::max<std::size_t>(chunkSize, 1)), want_(chunkSize_) {
  capacity_ = chunkSize_ + 1;
  buffer_ = std::make_unique<char[]>(capacity_);
  buffer_[0] = '\0';
  attributes_.reserve(8);
  raw_.reserve(8);
}

// Moves the unconsumed bytes to the front, grows the buffer if needed and reads behind them.
// Either step can move the data, so pointers and views into the buffer are void afterwards; that
// is why an unfinished construct is scanned again from pos_ and not resumed in the middle.
bool XmlScanner::refill() {
  if (endOfPart_ || phase_ == Phase::kUnsure) return false;
  const std::size_t pending = end_ - pos_;
  if (pending > kMaxPending) {
    phase_ = Phase::kUnsure;
    return false;
  }
  // A construct that outgrows what was asked for gets geometrically more, so
  // that it is scanned again only a few times.
  want_ = pending >= want_ ? std::min(want_ * 2, kMaxWant) : chunkSize_;
  // With chunks of 4096 bytes, a tag that fills the first one makes the next request 8192, and at
  // 12288 pending bytes the one after is 16384. Once less is pending than was last asked for, the
  // request drops back to the chunk size.
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, pending);
    pos_ = 0;
    end_ = pending;
  }
  // The 1 is for the sentinel. Capacity at least doubles, so the copying stays small in proportion
  // to what is read.
  if (end_ + want_ + 1 > capacity_) {
    const std::size_t capacity = std::max(end_ + want_ + 1, capacity_ * 2);
    auto grown = std::make_unique<char[]>(capacity);
    std::memcpy(grown.get(), buffer_.get(), end_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  Result<std::size_t> got = part_.read(buffer_.get() + end_, want_);
  if (!got) {
    phase_ = Phase::kUnsure;
    return false;
  }
  // The end of the part still returns true: the pending bytes are scanned once more with
  // endOfPart_ set, because declaration() and text() decide some cases differently then. If that
  // scan wants more again, the next refill() returns false and next() ends as unsure.
  if (*got == 0) endOfPart_ = true;
  end_ += *got;
  buffer_[end_] = '\0';
  return true;
}

const XmlScanner::Token& XmlScanner::unsure() {
  phase_ = Phase::kUnsure;
  token_.kind = Kind::kUnsure;
  return token_;
}

// Searches from the innermost binding outwards, so a redeclared prefix hides the outer one. The
// last hit is kept because neighbouring names tend to share a prefix; it must be dropped whenever
// a binding is added or removed, or it could name a hidden or destroyed one.
const XmlScanner::Binding* XmlScanner::lookup(std::string_view prefix) const {
  if (lastFound_ != nullptr && lastFound_->prefix == prefix) return lastFound_;
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
    if (it->prefix == prefix) return lastFound_ = &*it;
  }
  return nullptr;
}

XmlScanner::Scan XmlScanner::declaration() {
  const char* const base = buffer_.get();
  const std::string_view available(base + pos_, end_ - pos_);
  // Six bytes are needed to tell "<?xml " from something like "<?xml-stylesheet". The latter is no
  // declaration: the phase moves on, and the prolog then refuses its "<?".
  if (available.size() < 6 && !endOfPart_) return Scan::kMore;
  if (!available.starts_with("<?xml") || available.size() < 6 ||
      !is(static_cast<Byte>(available[5]), kSpace)) {
    phase_ = Phase::kProlog;  // no declaration
    return Scan::kOk;
  }
  const std::size_t close = available.find("?>");
  if (close == std::string_view::npos) {
    return endOfPart_ || available.size() > kMaxDeclaration ? Scan::kUnsure : Scan::kMore;
  }
  // What lies between "<?xml" and "?>", with its leading blank. For <?xml version="1.0"?> the
  // close is at 19 and `rest` is the 14 characters from the blank to the second quote.
  std::string_view rest = available.substr(5, close - 5);
  // Each pseudo-attribute: blanks, name, '=', a quoted value of the allowed ones.
  const auto pseudo = [&](std::string_view name,
                          std::initializer_list<std::string_view> values) -> bool {
    std::size_t i = 0;
    while (i < rest.size() && is(static_cast<Byte>(rest[i]), kSpace)) ++i;
    // At least one blank must come first. Each call that succeeds cuts its pseudo-attribute off
    // the front of `rest`, so the fixed order of the calls below also enforces the order version,
    // encoding, standalone.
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
  // Finding the word anywhere in `rest` makes the pseudo-attribute mandatory at this point, so one
  // that is misplaced or has another value ends in kUnsure and is not skipped silently.
  if (rest.find("encoding") != std::string_view::npos && !pseudo("encoding", {"UTF-8", "utf-8"})) {
    return Scan::kUnsure;
  }
  if (rest.find("standalone") != std::string_view::npos && !pseudo("standalone", {"yes", "no"})) {
    return Scan::kUnsure;
  }
  for (char c : rest) {
    if (!is(static_cast<Byte>(c), kSpace)) return Scan::kUnsure;
  }
  pos_ += close + 2;
  phase_ = Phase::kProlog;
  return Scan::kOk;
}

// Works in two stages. The first reads the tag to its ">" and touches only attributes_ and raw_,
// which are cleared on entry, so it can answer kMore and be repeated. The second resolves
// namespaces and opens the frame; it can only succeed or be unsure.
XmlScanner::Scan XmlScanner::startTag(Token& token) {
  const Byte* const base = reinterpret_cast<const Byte*>(buffer_.get());
  const Byte* const end = base + end_;
  const Byte* p = base + pos_ + 1;
  const Byte* colon;
  const Byte* const nameStart = p;
  if (Scan s = readName(p, end, colon); s != Scan::kOk) return s;
  const std::string_view qname = view(nameStart, p);
  const std::string_view prefix = colon ? view(nameStart, colon) : std::string_view();
  const std::string_view local = colon ? view(colon + 1, p) : qname;

  attributes_.clear();
  raw_.clear();
  bool selfClosing = false;
  bool prefixed = false;   // an attribute has a prefix
  bool declaring = false;  // an attribute may declare a namespace
  for (;;) {
    // Remembers where the blanks before an attribute start. If none were passed, as in a="1"b="2",
    // the attributes are not separated and the tag is refused.
    const Byte* const before = p;
    while (is(*p, kSpace)) ++p;
    if (*p == '>') {
      ++p;
      break;
    }
    if (*p == '/') {
      if (p[1] == '>') {
        selfClosing = true;
        p += 2;
        break;
      }
      return p + 1 >= end ? Scan::kMore : Scan::kUnsure;
    }
    if (p >= end) return Scan::kMore;
    if (p == before || attributes_.size() == kMaxAttributes) return Scan::kUnsure;

    const Byte* const attributeStart = p;
    const Byte* attributeColon;
    if (Scan s = readName(p, end, attributeColon); s != Scan::kOk) return s;
    const Byte* const attributeEnd = p;
    while (is(*p, kSpace)) ++p;
    if (*p != '=') return p >= end ? Scan::kMore : Scan::kUnsure;
    ++p;
    while (is(*p, kSpace)) ++p;
    const Byte quote = *p;
    if (quote != '"' && quote != '\'') return p >= end ? Scan::kMore : Scan::kUnsure;
    const Byte* const valueStart = ++p;
    bool plain = true;
    for (;;) {
      while (is(*p, kAttrPlain)) ++p;
      const Byte c = *p;
      if (c == quote) break;
      if (p >= end) return Scan::kMore;
      // The other kind of quote, which is ordinary inside this value: the closing one was caught
      // above.
      if (c == '"' || c == '\'') {
        ++p;
      } else if (c == '&') {
        const Byte* after;
        char out[4];
        std::size_t outLength;
        // The character is only checked here, not stored: the value stays a view of the document's
        // own bytes, and `plain` tells the caller that it differs from the resolved value.
        if (Scan s = reference(p, end, after, out, outLength); s != Scan::kOk) return s;
        p = after;
        plain = false;
      } else if (c == '\t' || c == '\n' || c == '\r') {
        ++p;
        plain = false;
      } else if (c >= 0x80) {
        const int length = utf8Length(p, end);
        if (length < 0) return Scan::kMore;
        if (length == 0) return Scan::kUnsure;
        p += length;
      } else {
        return Scan::kUnsure;  // '<' or a control character
      }
    }
    const std::string_view value = view(valueStart, p);
    ++p;  // the closing quote
    if (attributeColon) {
      prefixed = true;
      attributes_.push_back(
          {XmlNamespace::kNone, view(attributeColon + 1, attributeEnd), value, plain});
      raw_.push_back({view(attributeStart, attributeColon), nullptr});
    } else {
      attributes_.push_back(
          {XmlNamespace::kNone, view(attributeStart, attributeEnd), value, plain});
      raw_.push_back({std::string_view(), nullptr});
      // The length test spares most attributes the string comparison. Prefixed declarations such
      // as xmlns:r are covered by `prefixed`.
      if (attributeEnd - attributeStart == 5 && attributes_.back().local == "xmlns") {
        declaring = true;
      }
    }
  }
  // When this stays false, both loops over the attributes below are skipped: without a prefix or
  // declaration each attribute already has the right namespace, none.
  declaring = declaring || prefixed;
  if (frames_.size() + 2 >= static_cast<std::size_t>(kMaxXmlDepth)) return Scan::kUnsure;

  // The whole tag is in: from here on the state changes.
  const std::size_t count = attributes_.size();
  // Compares names as written. Quadratic, but with at most 64 attributes that is no more than 2016
  // pairs.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (attributes_[i].local == attributes_[j].local && raw_[i].prefix == raw_[j].prefix) {
        return Scan::kUnsure;
      }
    }
  }
  // Taken before this tag's declarations are added, so that bindings and defaultBefore describe
  // the surroundings that popFrame() has to restore.
  Frame frame{names_.size(), names_.size() + (qname.size() - local.size()), bindings_.size(),
              default_, XmlNamespace::kNone};
  // Declarations get a pass of their own before any prefix is resolved, because they hold for the
  // whole tag, including its own name and attributes written ahead of them, as in <p:a p:b="1"
  // xmlns:p="u">.
  for (std::size_t i = 0; declaring && i < count; ++i) {
    const ScannedAttribute& a = attributes_[i];
    const bool defaultDeclaration = raw_[i].prefix.empty() && a.local == "xmlns";
    if (!defaultDeclaration && raw_[i].prefix != "xmlns") continue;
    // The value is compared and stored as written, so one that needs references or white space
    // resolved cannot be used. The two reserved namespaces have special rules and are left to
    // Expat.
    if (!a.plain || a.value == kXmlUri || a.value == kXmlnsUri) return Scan::kUnsure;
    lastFound_ = nullptr;  // a new binding may hide the one found last
    if (defaultDeclaration) {
      bindings_.push_back({std::string(), std::string(a.value), namespaceOf(a.value)});
      default_ = &bindings_.back();
    } else {
      if (a.value.empty() || startsWithXml(a.local)) return Scan::kUnsure;
      bindings_.push_back({std::string(a.local), std::string(a.value), namespaceOf(a.value)});
    }
  }
  if (prefix.empty()) {
    if (local == "xmlns") return Scan::kUnsure;
    // The default namespace applies to elements only; attributes without prefix keep kNone.
    frame.ns = default_ != nullptr ? default_->ns : XmlNamespace::kNone;
  } else {
    if (startsWithXml(prefix)) return Scan::kUnsure;
    const Binding* binding = lookup(prefix);
    if (binding == nullptr) return Scan::kUnsure;
    frame.ns = binding->ns;
  }

  // Attributes other than declarations, with their namespaces.
  std::size_t kept = 0;
  for (std::size_t i = 0; declaring && i < count; ++i) {
    ScannedAttribute a = attributes_[i];
    const std::string_view attributePrefix = raw_[i].prefix;
    if (attributePrefix.empty()) {
      if (a.local == "xmlns") continue;
    } else if (attributePrefix == "xmlns") {
      continue;
    } else if (attributePrefix == "xml") {
      a.ns = XmlNamespace::kOther;
      raw_[i].binding = nullptr;  // the XML namespace: "xml" alone binds it
    } else {
      const Binding* binding = lookup(attributePrefix);
      if (binding == nullptr) return Scan::kUnsure;
      a.ns = binding->ns;
      raw_[i].binding = binding;
    }
    // Two prefixes bound to one namespace make two names for one attribute.
    for (std::size_t j = 0; j < kept; ++j) {
      // Pairs with equal prefixes were compared above, and an attribute without prefix has no
      // namespace to share. What remains is a case like a:id and b:id with a and b both bound to
      // "u", which are the same name twice.
      if (attributes_[j].local != a.local || raw_[j].prefix.empty() || attributePrefix.empty() ||
          raw_[j].prefix == attributePrefix) {
        continue;
      }
      const std::string_view u1 =
          raw_[j].binding ? std::string_view(raw_[j].binding->uri) : kXmlUri;
      const std::string_view u2 =
          raw_[i].binding ? std::string_view(raw_[i].binding->uri) : kXmlUri;
      if (u1 == u2) return Scan::kUnsure;
    }
    // Compacts in place: `kept` never exceeds `i`, so no attribute is overwritten before it has
    // been read.
    attributes_[kept] = a;
    raw_[kept] = raw_[i];
    ++kept;
  }
  if (declaring) attributes_.resize(kept);

  names_.append(qname);
  frames_.push_back(frame);
  // Consumes the tag only now. The bytes stay in the buffer until the next refill, which keeps the
  // token's views usable.
  pos_ = static_cast<std::size_t>(p - base);
  // An empty-element tag opens a frame like any other; the next call of next() closes it and
  // reports the end.
  pendingEnd_ = selfClosing;
  token.kind = Kind::kStart;
  token.ns = frame.ns;
  token.local = local;
  token.attributes = attributes_;
  return Scan::kOk;
}

bool XmlScanner::enter(std::string_view name) {
  if (frames_.size() + 2 >= static_cast<std::size_t>(kMaxXmlDepth)) return false;
  // The tag declares no namespace, so the frame inherits the default one and records the bindings
  // unchanged. Without a prefix the local name starts where the qualified name does.
  frames_.push_back(Frame{names_.size(), names_.size(), bindings_.size(), default_,
                          default_ != nullptr ? default_->ns : XmlNamespace::kNone});
  names_.append(name);
  return true;
}

// Undoes what opening the element added. Cutting the deque at its end leaves the addresses of the
// outer bindings intact, so defaultBefore still points to a live one. Closing the root moves the
// phase to the epilog, also when the caller gets here through leave().
void XmlScanner::popFrame() {
  const Frame& frame = frames_.back();
  names_.resize(frame.nameStart);
  if (bindings_.size() != frame.bindings) {
    bindings_.resize(frame.bindings);
    lastFound_ = nullptr;
  }
  default_ = frame.defaultBefore;
  frames_.pop_back();
  if (frames_.empty()) phase_ = Phase::kEpilog;
}

XmlScanner::Scan XmlScanner::endTag(Token& token) {
  const Byte* const base = reinterpret_cast<const Byte*>(buffer_.get());
  const Byte* const end = base + end_;
  const Byte* p = base + pos_ + 2;
  const Byte* colon;
  const Byte* const nameStart = p;
  if (Scan s = readName(p, end, colon); s != Scan::kOk) return s;
  const std::string_view qname = view(nameStart, p);
  while (is(*p, kSpace)) ++p;
  if (p >= end) return Scan::kMore;
  if (*p != '>' || frames_.empty()) return Scan::kUnsure;
  // The innermost name is the tail of names_. Qualified names are compared as written, so <a:x>
  // must be closed by </a:x> even if another prefix means the same namespace.
  if (std::string_view(names_).substr(frames_.back().nameStart) != qname) return Scan::kUnsure;
  popFrame();
  pos_ = static_cast<std::size_t>(p + 1 - base);
  token.kind = Kind::kEnd;
  return Scan::kOk;
}

// With `keep`, returns after each piece: "a&amp;b" arrives as "a", "&" and "b" in three calls.
// Without it, the same checks run but the loop goes on to the next "<". pos_ moves past whatever
// has been checked, so long text never accumulates in the buffer.
XmlScanner::Scan XmlScanner::text(bool keep, Token& token, bool& produced) {
  const Byte* const base = reinterpret_cast<const Byte*>(buffer_.get());
  const Byte* const end = base + end_;
  const Byte* p = base + pos_;
  const auto give = [&](std::string_view piece, const Byte* after) {
    token.kind = Kind::kText;
    token.text = piece;
    produced = true;
    pos_ = static_cast<std::size_t>(after - base);
    return Scan::kOk;
  };
  for (;;) {
    const Byte* const run = p;
    for (;;) {
      while (is(*p, kTextPlain)) ++p;
      if (*p < 0x80) break;
      const int length = utf8Length(p, end);
      // Both a bad and a cut-off sequence stop the run here, so the good text before it is handed
      // out first; the last branches below then tell the two apart.
      if (length <= 0) break;
      p += length;
    }
    if (keep && p > run) return give(view(run, p), p);
    const Byte c = *p;
    if (c == '<') {
      pos_ = static_cast<std::size_t>(p - base);
      return Scan::kOk;
    }
    if (p >= end) {
      pos_ = static_cast<std::size_t>(p - base);
      return Scan::kMore;
    }
    if (c == '&') {
      const Byte* after;
      std::size_t length;
      const Scan s = reference(p, end, after, scratch_, length);
      if (s != Scan::kOk) {
        pos_ = static_cast<std::size_t>(p - base);
        return s;
      }
      if (keep) return give(std::string_view(scratch_, length), after);
      p = after;
    } else if (c == ']') {
      // Three bytes are needed to recognise "]]>", which is not allowed in text. Otherwise a
      // single "]" is passed and the next one is tested afresh, so "]]]>" is still caught at its
      // second bracket.
      if (end - p < 3 && !endOfPart_) {
        pos_ = static_cast<std::size_t>(p - base);
        return Scan::kMore;
      }
      if (p[1] == ']' && p[2] == '>') return Scan::kUnsure;
      if (keep) return give("]", p + 1);
      ++p;
    } else if (c == '\r') {
      // A line end is one line feed, as Expat reports it.
      if (p + 1 >= end && !endOfPart_) {
        // The line feed of a CR LF pair may be in the next chunk. Deciding now would report two
        // line ends for one.
        pos_ = static_cast<std::size_t>(p - base);
        return Scan::kMore;
      }
      const Byte* const after = p[1] == '\n' ? p + 2 : p + 1;
      if (keep) return give("\n", after);
      p = after;
    } else if (c >= 0x80 && utf8Length(p, end) < 0) {
      pos_ = static_cast<std::size_t>(p - base);
      return Scan::kMore;
    } else {
      return Scan::kUnsure;  // a control character, DEL, or UTF-8 the scanner does not take
    }
  }
}

const XmlScanner::Token& XmlScanner::next(bool keepText) {
  Token& token = token_;
  // Comes before the phases: after <a/> the element is still open, and nothing behind it may be
  // scanned until it is closed.
  if (pendingEnd_) {
    pendingEnd_ = false;
    popFrame();
    token.kind = Kind::kEnd;
    return token;
  }
  for (;;) {
    // Stays kUnsure unless a case below sets it, so whatever no case takes up, such as a comment
    // in the prolog or text after the root, ends up as unsure.
    Scan scan = Scan::kUnsure;
    switch (phase_) {
      case Phase::kDeclaration:
        scan = declaration();
        break;
      case Phase::kProlog:
      case Phase::kEpilog: {
        const char* const base = buffer_.get();
        while (is(static_cast<Byte>(base[pos_]), kSpace)) ++pos_;
        if (pos_ >= end_) {
          // The document is complete only when the part has ended too. Before that, more bytes are
          // fetched, since anything but white space after the root must be refused.
          if (endOfPart_ && phase_ == Phase::kEpilog) {
            phase_ = Phase::kDone;
            continue;
          }
          scan = Scan::kMore;
        } else if (phase_ == Phase::kProlog && base[pos_] == '<') {
          if (pos_ + 1 >= end_) {
            scan = Scan::kMore;
          } else if (is(static_cast<Byte>(base[pos_ + 1]), kNameStart)) {
            scan = startTag(token);
            if (scan == Scan::kOk) {
              phase_ = Phase::kContent;  // <root/>: its end comes with the next call
              return token;
            }
          }
        }
        break;
      }
      case Phase::kContent: {
        const char* const base = buffer_.get();
        if (base[pos_] == '<') {
          // Reading one byte beyond "<" is within bounds, as it is the sentinel at worst; the last
          // branch then tells a cut-off tag from an unsupported one.
          const Byte after = static_cast<Byte>(base[pos_ + 1]);
          if (after == '/') {
            scan = endTag(token);
          } else if (is(after, kNameStart)) {
            scan = startTag(token);
          } else {
            scan = pos_ + 1 >= end_ ? Scan::kMore : Scan::kUnsure;
          }
          if (scan == Scan::kOk) return token;
        } else if (pos_ >= end_) {
          scan = Scan::kMore;
        } else {
          bool produced = false;
          scan = text(keepText, token, produced);
          if (produced) return token;
          if (scan == Scan::kOk) continue;  // at '<'
        }
        break;
      }
      case Phase::kDone:
        token.kind = Kind::kDone;
        return token;
      case Phase::kUnsure:
        return unsure();
    }
    if (scan == Scan::kUnsure) return unsure();
    // On kOk without a token, as after the declaration, neither test applies and the loop runs
    // again in the new phase.
    if (scan == Scan::kMore && !refill()) return unsure();
  }
}

}  // namespace tv
