#pragma once

// Expat driven over one part (or a plain file), chunk by chunk, with
// namespace-aware names.
// Handlers may suspend the parse (it resumes where it stopped on the next
// run()) or fail it with their own error. A document type declaration is
// refused: no entity is ever expanded. Elements nested deeper than
// kMaxXmlDepth are refused: the parser holds every open element.

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/result.h"
#include "xlsx/byte_source.h"
#include "xlsx/xlsx_package.h"

namespace tv {

namespace xmlns {
inline constexpr std::string_view kMain =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kMainStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
inline constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kRelationshipsStrict =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";
inline constexpr std::string_view kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
}  // namespace xmlns

// Far deeper than any part of a workbook nests its elements.
inline constexpr int kMaxXmlDepth = 1000;

// Expat holds an unfinished tag, comment or processing instruction whole,
// and reads it again from its start with every chunk. Far longer ones than
// any workbook writes are refused before that takes long: markup of more
// than this many bytes, between two elements or pieces of text.
inline constexpr std::size_t kMaxQuietXml = std::size_t{4} << 20;

// An element or attribute name: namespace URI (empty when none) and local name.
struct XmlName {
  std::string_view ns;
  std::string_view local;

  // Whether this is `local` in the worksheet markup namespace.
  bool isMain(std::string_view name) const {
    return local == name && (ns == xmlns::kMain || ns == xmlns::kMainStrict);
  }
};

// The attributes of one start tag; valid during the call that receives it.
class XmlAttributes {
 public:
  explicit XmlAttributes(const XML_Char** pairs) : pairs_(pairs) {}

  // The value of the attribute named `local` in namespace `ns` (empty: the
  // attribute has no namespace, as most have).
  std::optional<std::string_view> find(std::string_view local, std::string_view ns = {}) const;

 private:
  const XML_Char** pairs_;
};

class XmlStream;

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) = 0;
  virtual void endElement(XmlStream& stream, XmlName name) = 0;
  // Character data, possibly in several pieces for one text.
  virtual void characters(XmlStream& stream, std::string_view text) = 0;
};

// Not movable: Expat holds its address. REQUIRES: `handler` outlives it.
class XmlStream {
 public:
  enum class Progress { kSuspended, kFinished };

  // `chunkSize` bytes are inflated and parsed per step (at least 1).
  XmlStream(PartReader part, XmlHandler& handler, std::size_t chunkSize);
  // The same over any source of bytes. REQUIRES: `source` is not null.
  XmlStream(std::unique_ptr<ByteSource> source, XmlHandler& handler, std::size_t chunkSize);
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Parses until a handler suspends (kSuspended) or the part ends
  // (kFinished). Errors: the part's read errors, malformed XML (kDamaged,
  // with "part:line"), a document type declaration, a handler's failure,
  // elements nested too deep and markup too long (kLimit).
  // After an error or the end, further calls return the same.
  Result<Progress> run();

  // For handlers, during a call.
  // Stops after the current event; run() returns kSuspended.
  void suspend();
  // Stops at once; run() returns `error`.
  void fail(Error error);
  // "part:line" of the current event.
  std::string where() const;
  const std::string& partName() const { return source_->name(); }

 private:
  struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
  };
  enum class State { kParsing, kSuspended, kFinished };

  std::optional<Result<Progress>> settle(XML_Status status);

  static void onStart(void* self, const XML_Char* name, const XML_Char** attributes);
  static void onEnd(void* self, const XML_Char* name);
  static void onCharacters(void* self, const XML_Char* text, int length);
  static void onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int);
  void outOfMemory();

  std::unique_ptr<ByteSource> source_;
  XmlHandler& handler_;
  std::vector<char> buffer_;
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser_;
  State state_ = State::kParsing;
  int depth_ = 0;
  std::uint64_t events_ = 0;  // elements started and ended, pieces of text
  std::size_t quiet_ = 0;     // bytes parsed since a chunk that gave an event
  bool stopping_ = false;
  bool lastChunk_ = false;
  std::optional<Error> error_;
};

// Parses a whole part, or a whole source, with `handler`, which must not suspend.
Status parseWholePart(PartReader part, XmlHandler& handler, std::size_t chunkSize);
Status parseWhole(std::unique_ptr<ByteSource> source, XmlHandler& handler, std::size_t chunkSize);

}  // namespace tv
