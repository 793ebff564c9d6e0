#pragma once

// A fast pull tokenizer for a strict, well-formed subset of XML, for large
// documents read once from start to end. It knows XML alone: the caller names
// the namespaces it tells apart and the attributes it reads. It accepts only
// what it is sure of and reports kUnsure for everything else, so that the
// caller can hand the part to Expat from its start (xml_stream.h), which is the
// reference:
//   - UTF-8 only: an XML declaration, when present, is exactly version 1.0 with
//     encoding UTF-8 and optionally standalone; no byte-order mark;
//   - elements, attributes, character data, the five predefined entities and
//     character references; no document type declaration, no comment, no
//     processing instruction, no CDATA section;
//   - ASCII names with at most one prefix, bound by a namespace declaration
//     in scope (or "xml" on an attribute); no prefix starting with "xml"
//     declared, no empty prefixed declaration, no duplicate attribute;
//   - characters XML allows, in well-formed UTF-8, except C1 controls, DEL,
//     U+FFFE and U+FFFF; at most kMaxXmlDepth - 1 open elements; at most 64
//     attributes on one element; no single tag over 1 MiB.
// Where it is not sure, Expat decides: kUnsure is never a verdict on the part.
// A read error of the part is kUnsure too: Expat reads the part again and
// reports what it meets first.
//
// What it reports matches Expat with namespace processing: the same start
// and end elements (a leaf gives both, and its text, in one token), names by
// namespace and local name, namespace declarations consumed; kept character
// data the same text in the same order, line ends and references resolved
// (possibly in other pieces). Of the attributes, only those the caller reads
// are reported; all are checked as Expat would.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/xlsx_package.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv {

// The first byte in [first, last) that is outside printable ASCII (below
// 0x20, or from 0x7F on) or one of `stops`; `last` when there is none. The
// one block-at-a-time search of the tokenizer, for runs of character data
// and attribute values (SSE2 where the processor has it, 16 bytes at a
// time; byte by byte elsewhere).
struct StopBytes {
  char a, b, c, d;  // repeat one to stop at fewer
};
template <StopBytes stops>
inline const char* findAny(const char* first, const char* last) {
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi8(stops.a);
  const __m128i b = _mm_set1_epi8(stops.b);
  const __m128i c = _mm_set1_epi8(stops.c);
  const __m128i d = _mm_set1_epi8(stops.d);
  const __m128i blank = _mm_set1_epi8(0x20);
  const __m128i del = _mm_set1_epi8(0x7F);
  while (last - first >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    // Signed, the bytes from 0x80 on are below the blank too.
    __m128i hit = _mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, del));
    hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)));
    hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, c), _mm_cmpeq_epi8(v, d)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) return first + std::countr_zero(mask);
    first += 16;
  }
#endif
  for (; first != last; ++first) {
    const char ch = *first;
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte >= 0x7F || ch == stops.a || ch == stops.b || ch == stops.c ||
        ch == stops.d) {
      return first;
    }
  }
  return last;
}

namespace xml_detail {
// How a step of scanning ended: done, short of bytes, or not sure.
enum class Scan : std::uint8_t { kOk, kMore, kUnsure };
}  // namespace xml_detail

// The steps of a tag are inlined into one another whatever the compiler's
// estimate of their size: otherwise GCC makes calls of some of them, and
// which ones changes with every edit.
// The rare steps, the other way round, are kept out of them, so that the
// common ones need fewer registers.
#if defined(__GNUC__)
#define TV_XML_INLINE [[gnu::always_inline]] inline
#define TV_XML_NOINLINE [[gnu::noinline]]
#else
#define TV_XML_INLINE inline
#define TV_XML_NOINLINE
#endif

class XmlTokenizer {
 public:
  // A namespace as the caller tells it apart: an id it chose (nameNamespace),
  // kNoNamespace, or kOtherNamespace for any namespace it did not name.
  using NamespaceId = std::uint8_t;
  static constexpr NamespaceId kNoNamespace = 0;
  static constexpr NamespaceId kOtherNamespace = 0xFF;
  // The attributes the caller reads, by the index readAttribute() gave.
  static constexpr std::size_t kMaxReadAttributes = 8;

  enum class Kind {
    kStart,   // an element starts: ns, local, attributes
    kLeaf,    // an element holding only `text`, possibly empty, passed on as
              // written (no reference, carriage return or "]"): its start,
              // text and end
    kEnd,     // the innermost open element ends
    kText,    // a piece of character data, when kept: text
    kDone,    // the document is complete
    kUnsure,  // see above; every later call returns it too
  };

  struct Token {
    Kind kind = Kind::kUnsure;
    NamespaceId ns = kNoNamespace;
    std::string_view local;
    std::string_view text;
    // The attributes read (readAttribute) that the start tag holds, by
    // index: the value as the document writes it. `plain` when that is also
    // what Expat reports: no reference and no white space other than blanks.
    std::uint32_t present = 0;
    std::uint32_t plain = 0;
    std::array<std::string_view, kMaxReadAttributes> values;

    std::optional<std::string_view> attribute(std::size_t index) const {
      if ((present >> index & 1) == 0) return std::nullopt;
      return values[index];
    }
    bool isPlain(std::size_t index) const { return (plain >> index & 1) != 0; }
  };

  // Reads `part` in steps of `chunkSize` bytes (at least 1).
  XmlTokenizer(PartReader& part, std::size_t chunkSize);
  XmlTokenizer(const XmlTokenizer&) = delete;
  XmlTokenizer& operator=(const XmlTokenizer&) = delete;
  ~XmlTokenizer();

  // Elements and attributes in the namespace `uri` are reported with `id`.
  // REQUIRES: before the first next(); `uri` not empty; `id` neither
  // kNoNamespace nor kOtherNamespace.
  void nameNamespace(std::string_view uri, NamespaceId id);
  // Start tags report the attribute `name`, without prefix and so without
  // namespace, at the index returned (0 for the first named, and so on).
  // REQUIRES: before the first next(); fewer than kMaxReadAttributes named
  // before; `name` an ASCII name without ':'.
  std::size_t readAttribute(std::string_view name);

  // The next token. Character data is reported as kText only where
  // `keepText` is true; elsewhere it is checked and passed over (a kLeaf's
  // text is always there). The token and its views are valid until the
  // next call.
  const Token& next(bool keepText) {
    // The commonest step, a tag inside the root element, goes straight to it.
    if (phase_ == Phase::kContent && buffer_[pos_] == '<') {
      if ((buffer_[pos_ + 1] == '/' ? endTag() : startTag()) == xml_detail::Scan::kOk) {
        return token_;
      }
    }
    return scanOn(keepText);
  }

  // For a caller that recognises a stretch of content as one it had the
  // tokenizer read before, and passes it over without reading it again.
  //
  // Where the tokenizer stands, in bytes from the start of the part.
  std::uint64_t position() const { return dropped_ + pos_; }
  // Where `piece`, a view into the last token, starts in the part.
  std::uint64_t positionOf(std::string_view piece) const {
    return dropped_ + static_cast<std::size_t>(piece.data() - buffer_.get());
  }
  // The bytes from `from` (a position() passed) up to where the tokenizer
  // stands, when it still holds them. Valid until the next call.
  std::optional<std::string_view> since(std::uint64_t from) const {
    if (from < dropped_ || from > position()) return std::nullopt;
    return std::string_view(buffer_.get() + (from - dropped_), position() - from);
  }
  // The bytes at hand that are not read yet: none outside the root element.
  // Valid until the next call.
  std::string_view ahead() const {
    return phase_ == Phase::kContent ? std::string_view(buffer_.get() + pos_, end_ - pos_)
                                     : std::string_view();
  }
  // Makes more bytes ahead() (keeping those there); false when there are no
  // more: the part has ended, or could not be read (the next token is then
  // kUnsure).
  bool more() { return phase_ == Phase::kContent && refill(); }
  // Passes over the first `length` bytes ahead().
  // REQUIRES: they are content that the tokenizer would read as well-formed,
  // leaving the same elements open in the same namespaces: the caller knows
  // them to repeat a stretch that the tokenizer read in the same open
  // element, with at most the digits inside attribute values changed.
  void skip(std::size_t length) { pos_ += length; }

 private:
  enum class Phase { kDeclaration, kProlog, kContent, kEpilog, kDone, kUnsure };
  struct Steps;  // the scanning, in the .cpp
  struct Tag;
  struct Attribute;
  struct Binding {
    std::string prefix;  // empty: the default namespace
    std::string uri;
    NamespaceId ns;
    std::uint64_t key;  // the prefix's first 8 bytes (see keyOf in the .cpp)
  };
  struct Frame {
    std::string_view name;      // qualified, in buffer_ or, once that moves on, in keptNames_
    std::uint64_t key;          // its first 8 bytes
    std::size_t bindingBytes;   // bindingBytes() before the element
    std::size_t defaultBefore;  // the default namespace around the element
  };
  static constexpr std::size_t kNoBinding = ~std::size_t{0};

  bool refill();
  const Token& unsure();
  const Token& scanOn(bool keepText);
  // A whole start or end tag at pos_ in the content, taken (kOk); or, with
  // nothing changed, kMore or kUnsure.
  xml_detail::Scan startTag();
  xml_detail::Scan endTag();
  TV_XML_INLINE void pushFrame(std::string_view qname, std::uint64_t key) {
    frames_.push_back(Frame{qname, key, bindingBytes(), default_});
  }
  // The bytes the bindings in scope take: their number where only whether it
  // changed matters, without a division.
  std::size_t bindingBytes() const {
    return static_cast<std::size_t>(
        reinterpret_cast<const char*>(bindings_.data() + bindings_.size()) -
        reinterpret_cast<const char*>(bindings_.data()));
  }
  void popFrame();
  // The bindings of the innermost open element, about to end, out of scope.
  TV_XML_NOINLINE void unbind();
  void keepNames();
  // The binding of `prefix`, whose first 8 bytes are `key`; nullptr when none.
  const Binding* lookup(std::string_view prefix, std::uint64_t key) const;
  std::string_view uriOf(std::string_view attributePrefix, std::uint64_t key) const;
  NamespaceId namespaceOf(std::string_view uri) const;

  PartReader& part_;
  std::size_t chunkSize_;
  std::size_t want_;  // bytes to ask for on the next refill
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::uint64_t dropped_ = 0;  // the bytes of the part before buffer_[0]
  std::size_t pos_ = 0;        // the first unconsumed byte
  std::size_t end_ = 0;        // buffer_[end_] is always a NUL sentinel
  bool endOfPart_ = false;
  Phase phase_ = Phase::kDeclaration;

  // What the caller named.
  std::vector<std::pair<std::string, NamespaceId>> namespaces_;
  std::vector<std::string> read_;  // the attributes read, by index
  std::array<std::uint64_t, kMaxReadAttributes> readKeys_{};  // their first bytes
  std::array<std::size_t, kMaxReadAttributes> readSizes_{};   // their lengths
  // For each of 64 hashes of a key: 0 when no attribute read has it, the
  // index + 1 of the one that has, kManyRead when several have.
  static constexpr std::uint8_t kManyRead = 0xFF;
  std::array<std::uint8_t, 64> readSlots_{};
  std::array<std::uint8_t, 64> readLetters_{};  // the same by first letter (its low 6 bits)
  std::size_t readCount_ = 0;

  std::vector<Frame> frames_;                   // the open elements, outermost first
  std::vector<char> keptNames_;                 // their names that the buffer no longer holds
  std::vector<Binding> bindings_;               // the namespace declarations in scope
  std::size_t default_ = kNoBinding;            // the default namespace in scope, if any
  NamespaceId defaultNs_ = kNoNamespace;        // its id
  mutable std::size_t lastFound_ = kNoBinding;  // the last prefix looked up

  // The last start tag's attributes as written.
  static constexpr std::size_t kMaxAttributes = 64;
  std::unique_ptr<Attribute[]> attributes_;

  char scratch_[4];  // one resolved reference or line end
  Token token_;
};

// A consumer of tokens, as forEachToken() calls it: whether to keep
// character data here, and each token, with whether to go on.
enum class TokenFlow { kGoOn, kStop };
// How forEachToken() ended.
enum class TokensEnd {
  kStopped,  // the consumer stopped: calling again goes on after that token
  kDone,     // the document is complete
  kUnsure,   // the tokenizer is not sure: Expat must read the part
};

// The one token loop of the tokenizer's callers. Before each token,
// `consumer.beforeToken()`; then one of start(token), leaf(token), end(),
// text(token.text). Each returns a TokenFlow.
template <class Consumer>
TokensEnd forEachToken(XmlTokenizer& tokenizer, Consumer& consumer) {
  using Kind = XmlTokenizer::Kind;
  for (;;) {
    if (consumer.beforeToken() == TokenFlow::kStop) return TokensEnd::kStopped;
    const XmlTokenizer::Token& token = tokenizer.next(consumer.keepsText());
    TokenFlow flow = TokenFlow::kGoOn;
    switch (token.kind) {
      case Kind::kStart:
        flow = consumer.start(token);
        break;
      case Kind::kLeaf:
        flow = consumer.leaf(token);
        break;
      case Kind::kEnd:
        flow = consumer.end();
        break;
      case Kind::kText:
        flow = consumer.text(token.text);
        break;
      case Kind::kDone:
        return TokensEnd::kDone;
      case Kind::kUnsure:
        return TokensEnd::kUnsure;
    }
    if (flow == TokenFlow::kStop) return TokensEnd::kStopped;
  }
}

}  // namespace tv
