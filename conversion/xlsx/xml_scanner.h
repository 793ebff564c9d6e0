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
// and end elements (an empty-element tag gives both), names by namespace and
// local name, namespace declarations consumed; kept character data the same
// text in the same order, line ends and references resolved (possibly in
// other pieces).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/xlsx/xlsx_package.h"

namespace tv {

// The namespaces the workbook reader tells apart.
enum class XmlNamespace : std::uint8_t {
  kNone,   // no namespace
  kMain,   // the worksheet markup namespace, transitional or strict
  kOther,  // any other
};

struct ScannedAttribute {
  XmlNamespace ns;
  std::string_view local;
  // The value as the document writes it. `plain` when that is also what
  // Expat reports: no reference and no white space other than blanks.
  std::string_view value;
  bool plain;
};

class XmlScanner {
 public:
  enum class Kind {
    kStart,   // an element starts: ns, local, attributes
    kEnd,     // the innermost open element ends
    kText,    // a piece of character data, when kept: text
    kDone,    // the document is complete
    kUnsure,  // see above; every later call returns it too
  };
  struct Token {
    Kind kind = Kind::kUnsure;
    XmlNamespace ns = XmlNamespace::kNone;
    std::string_view local;
    std::span<const ScannedAttribute> attributes;
    std::string_view text;
  };

  // How far one step of scanning got; internal.
  enum class Scan { kOk, kMore, kUnsure };

  // Reads `part` in steps of `chunkSize` bytes (at least 1).
  XmlScanner(PartReader& part, std::size_t chunkSize);
  XmlScanner(const XmlScanner&) = delete;
  XmlScanner& operator=(const XmlScanner&) = delete;

  // The next token. Character data is reported as kText only where
  // `keepText` is true; elsewhere it is checked and passed over. The token
  // and its views are valid until the next call.
  const Token& next(bool keepText);

  // For a caller's own fast path over its commonest content: the bytes at
  // hand that are not scanned yet, when the scanner stands between tokens
  // inside the root element; else none. Valid until the next call.
  std::string_view ahead() const {
    if (phase_ != Phase::kContent || pendingEnd_) return {};
    return {buffer_.get() + pos_, end_ - pos_};
  }
  // The namespace that elements without prefix have here.
  XmlNamespace defaultNamespace() const {
    return default_ != nullptr ? default_->ns : XmlNamespace::kNone;
  }
  // Whether `prefix` is bound to a namespace here by a declaration in scope.
  bool declared(std::string_view prefix) const { return lookup(prefix) != nullptr; }
  // Passes over the first `n` bytes of ahead(). REQUIRES: they are complete
  // elements without prefix (on attributes only prefixes declared() here),
  // without namespace declaration, duplicate attribute or reference, nested
  // at most three deep, with printable ASCII text other than "<", "&", "]".
  void skip(std::size_t n) { pos_ += n; }
  // Enters an element whose start tag the caller takes itself (then skip()),
  // as if the scanner had read it. False (nothing changed) when one more
  // open element is more than the scanner takes. REQUIRES: `name` is
  // unprefixed, and the tag is as skip() requires.
  bool enter(std::string_view name);
  // The qualified name of the innermost open element.
  std::string_view innermost() const {
    return frames_.empty() ? std::string_view()
                           : std::string_view(names_).substr(frames_.back().nameStart);
  }
  // Leaves the innermost open element, whose end tag the caller takes itself
  // (then skip()). REQUIRES: an element is open.
  void leave() { popFrame(); }

 private:
  enum class Phase { kDeclaration, kProlog, kContent, kEpilog, kDone, kUnsure };

  struct Binding {
    std::string prefix;  // empty: the default namespace
    std::string uri;
    XmlNamespace ns;
  };
  struct Frame {
    std::size_t nameStart;         // where the element's qualified name starts in names_
    std::size_t localStart;        // where its local name starts in names_
    std::size_t bindings;          // bindings_.size() before the element
    const Binding* defaultBefore;  // the default namespace around the element
    XmlNamespace ns;
  };

  // Makes more of the part available; false when none can be (the end of
  // the part, or a failure: then phase_ is kUnsure).
  bool refill();
  const Token& unsure();
  Scan declaration();
  Scan startTag(Token& token);
  Scan endTag(Token& token);
  void popFrame();
  // Character data from pos_; kOk at '<', kMore at the end of the buffer.
  Scan text(bool keep, Token& token, bool& produced);
  const Binding* lookup(std::string_view prefix) const;

  PartReader& part_;
  std::size_t chunkSize_;
  std::size_t want_;  // bytes to ask for on the next refill
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;  // the first unconsumed byte
  std::size_t end_ = 0;  // buffer_[end_] is always a NUL sentinel
  bool endOfPart_ = false;
  Phase phase_ = Phase::kDeclaration;
  bool pendingEnd_ = false;  // an empty-element tag's end is due

  std::string names_;  // the qualified names of the open elements, back to back
  std::vector<Frame> frames_;
  std::deque<Binding> bindings_;                // stable addresses while elements are open
  const Binding* default_ = nullptr;            // the default namespace in scope, if any
  mutable const Binding* lastFound_ = nullptr;  // the last prefix looked up, while in scope
  std::vector<ScannedAttribute> attributes_;
  struct RawAttribute {
    std::string_view prefix;
    const Binding* binding;  // of the prefix; nullptr for none
  };
  std::vector<RawAttribute> raw_;  // beside attributes_, for namespaces and duplicates
  char scratch_[4];                // one resolved reference or line end
  Token token_;
};

}  // namespace tv
