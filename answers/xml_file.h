#pragma once

// A file of the channel read as untrusted XML: Expat driven chunk by chunk,
// with element names by their local name (whatever namespace or prefix), a
// cap on the file's size and on the nesting of its elements, and no document
// type declaration: an entity is never expanded, an outside one never read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tv {

struct XmlFileLimits {
  // A larger file is refused (kLimit): far beyond any answer of a batch.
  std::uint64_t maxBytes = std::uint64_t{1} << 30;
  // Elements nested deeper are refused (kLimit); the answers nest ten deep.
  int maxDepth = 64;
  // A kept text that grows longer is refused (kLimit).
  std::size_t maxText = std::size_t{64} << 10;
  // Bytes read and parsed per step (at least 1). Tests sweep tiny sizes.
  std::size_t chunkSize = 64 << 10;
};

class XmlFileHandler {
 public:
  enum class Next {
    kSkipText,  // the element's own text is not wanted
    kKeepText,  // endElement gets the element's own text
    kStop,      // the reading ends here, successfully
  };
  virtual ~XmlFileHandler() = default;
  // An element starts; `depth` 0 is the root.
  virtual Next startElement(std::string_view local, int depth) = 0;
  // The element ends. `text` is its own character data when startElement
  // kept it (the text of child elements not included), else empty.
  virtual void endElement(std::string_view local, int depth, std::string_view text) = 0;
  // A document type declaration naming `root`, before the root starts. The
  // reading then fails (kDamaged).
  virtual void documentType(std::string_view root) = 0;
};

// The message of the Error (kDamaged) for a document type declaration.
inline constexpr std::string_view kDocumentTypeRefused =
    "a document type declaration is not allowed";

// A value as the schemas' types take it: XML's white space around it taken off.
std::string xmlValue(std::string_view text);

// Reads the file at `path` through `handler`. Errors: kIo (cannot open or
// read; `where` the path), kDamaged (not well-formed XML, a document type
// declaration; `where` "line N"), kLimit (beyond `limits`).
Status readXmlFile(const std::filesystem::path& path, XmlFileHandler& handler,
                   const XmlFileLimits& limits = {});

}  // namespace tv
