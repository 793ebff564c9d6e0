#pragma once

// A fast pull scanner for a strict, well-formed subset of XML, for the large
// parts of a workbook. It accepts only what it is sure of and reports
// kUnsure for everything else, so that the caller can hand the part to Expat
// from its start (xml_stream.h), which is the reference:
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
// and end elements (a leaf gives both, and its text, in one token; an
// element read whole gives all of them at once), names by namespace and
// local name, namespace declarations consumed; kept character data the same
// text in the same order, line ends and references resolved (possibly in
// other pieces).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/xlsx_package.h"

namespace tv {

// The namespaces the workbook reader tells apart.
enum class XmlNamespace : std::uint8_t {
  kNone,   // no namespace
  kMain,   // the worksheet markup namespace, transitional or strict
  kOther,  // any other
};

struct ScannedAttribute {
  std::string_view name;   // as written, with its prefix
  std::size_t localStart;  // where the local name starts in `name`: 0 without prefix
  // The value as the document writes it. `plain` when that is also what
  // Expat reports: no reference and no white space other than blanks.
  std::string_view value;
  XmlNamespace ns;
  bool plain;

  std::string_view local() const { return name.substr(localStart); }
  // Empty when none.
  std::string_view prefix() const { return name.substr(0, localStart - (localStart > 0)); }
};

// One start tag as read, before anything in the scanner changes; internal.
struct ScannedTag {
  std::string_view name;       // qualified, as written
  std::size_t localStart;      // where the local name starts in `name`: 0 without prefix
  std::size_t firstAttribute;  // its attributes, in the scanner's list
  std::size_t attributeCount;
  bool declares;  // an attribute declares a namespace
  bool prefixed;  // an attribute has a prefix other than xmlns
  // Whether the element holds only character data passed on as written (no
  // reference, carriage return or "]"), possibly none, all at hand up to its
  // end tag.
  bool leaf;
  std::string_view text;       // a leaf's character data
  const unsigned char* after;  // past the tag, or past a leaf's end tag
};

class XmlScanner {
 public:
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
  // An element that element() gives whole.
  struct Leaf {
    XmlNamespace ns = XmlNamespace::kNone;
    std::string_view local;
    std::span<const ScannedAttribute> attributes;
    std::string_view text;
  };
  struct Token : Leaf {
    Kind kind = Kind::kUnsure;
  };
  struct Element : Leaf {
    std::span<const Leaf> children;  // empty when it holds `text` instead
  };

  // How far one step of scanning got; internal.
  enum class Scan { kOk, kMore, kUnsure };

  // Reads `part` in steps of `chunkSize` bytes (at least 1).
  XmlScanner(PartReader& part, std::size_t chunkSize);
  XmlScanner(const XmlScanner&) = delete;
  XmlScanner& operator=(const XmlScanner&) = delete;

  // The next token. Character data is reported as kText only where
  // `keepText` is true; elsewhere it is checked and passed over (a kLeaf's
  // text is always there). The token and its views are valid until the
  // next call.
  const Token& next(bool keepText) {
    // The commonest step, a tag inside the root element, goes straight to it.
    if (phase_ == Phase::kContent && buffer_[pos_] == '<') {
      const Scan scan = buffer_[pos_ + 1] == '/' ? endTag(token_) : startTag(token_);
      if (scan == Scan::kOk) return token_;
    }
    return scanOn(keepText);
  }

  // The element ahead whole, when all of it is at hand, it declares no
  // namespace, and it is a leaf itself or holds only leaves (at most
  // kMaxChildren) and nothing between them; else nullptr with nothing
  // changed, and next() reads it token by token. What it gives is what the
  // tokens would: the element's start, its text or each child's start, text
  // and end, then its end. Valid until the next call.
  static constexpr std::size_t kMaxChildren = 8;
  const Element* element();

  // For a caller that recognises a stretch of content as one it had the
  // scanner read before, and passes it over without reading it again.
  //
  // Where the scanner stands, in bytes from the start of the part.
  std::uint64_t position() const { return dropped_ + pos_; }
  // Where `piece`, a view into the last token, starts in the part.
  std::uint64_t positionOf(std::string_view piece) const {
    return dropped_ + static_cast<std::size_t>(piece.data() - buffer_.get());
  }
  // The bytes from `from` (a position() passed) up to where the scanner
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
  // REQUIRES: they are content that the scanner would read as well-formed,
  // leaving the same elements open in the same namespaces: the caller knows
  // them to repeat a stretch that the scanner read in the same open element,
  // with at most the digits inside attribute values changed.
  void skip(std::size_t length) { pos_ += length; }

 private:
  enum class Phase { kDeclaration, kProlog, kContent, kEpilog, kDone, kUnsure };

  static constexpr std::size_t kNoBinding = ~std::size_t{0};

  struct Binding {
    std::string prefix;  // empty: the default namespace
    std::string uri;
    XmlNamespace ns;
  };
  struct Frame {
    std::string_view name;      // qualified, in buffer_ or, once that moves on, in keptNames_
    std::size_t bindings;       // bindings_.size() before the element
    std::size_t defaultBefore;  // the default namespace around the element
  };

  // Makes more of the part available; false when none can be (the end of
  // the part, or a failure: then phase_ is kUnsure).
  bool refill();
  const Token& unsure();
  const Token& scanOn(bool keepText);
  Scan declaration();
  // A start tag in three steps: its attributes as written, the namespaces
  // it declares, and the namespaces of its names.
  Scan startTag(Token& token);
  bool bindNamespaces(const ScannedTag& tag);
  bool resolveNames(ScannedTag& tag, XmlNamespace& ns);
  bool resolveAttributes(ScannedTag& tag);
  Scan endTag(Token& token);
  void pushFrame(std::string_view qname) {
    frames_.push_back(Frame{qname, bindings_.size(), default_});
  }
  void popFrame();
  void keepNames();
  // Character data from pos_; kOk at '<', kMore at the end of the buffer.
  Scan text(bool keep, Token& token, bool& produced);
  const Binding* lookup(std::string_view prefix) const;
  std::string_view uriOf(std::string_view attributePrefix) const;
  XmlNamespace defaultNamespace() const {
    return default_ == kNoBinding ? XmlNamespace::kNone : bindings_[default_].ns;
  }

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

  std::vector<Frame> frames_;                   // the open elements, outermost first
  std::vector<char> keptNames_;                 // their names that the buffer no longer holds
  std::vector<Binding> bindings_;               // the namespace declarations in scope
  std::size_t default_ = kNoBinding;            // the default namespace in scope, if any
  mutable std::size_t lastFound_ = kNoBinding;  // the last prefix looked up

  // What the last token or element() read.
  static constexpr std::size_t kMaxAttributes = 64;  // on one tag, or in one element()
  std::array<ScannedAttribute, kMaxAttributes> attributes_;
  std::array<ScannedTag, kMaxChildren> childTags_;
  std::array<Leaf, kMaxChildren> children_;
  Element element_;

  char scratch_[4];  // one resolved reference or line end
  Token token_;
};

}  // namespace tv
