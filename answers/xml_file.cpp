/*
 * Reads an XML file in chunks, pushes them through Expat and tells an XmlFileHandler of elements
 * by local name, depth and kept text. The static callbacks find their Reading again through
 * Expat's user data. They cannot return an error through Expat, so they record a failure or a stop
 * in the Reading and halt the parser, and run() looks at both after each chunk. A Reading serves a
 * single run.
 */
#include "answers/xml_file.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "answers/platform/input_file.h"

namespace tv {
namespace {

constexpr XML_Char kSeparator = '\x01';  // cannot occur in a namespace URI or name
// 16 MiB, so that a chunk's length fits the int XML_Parse takes.
constexpr std::size_t kMostChunk = std::size_t{16} << 20;

std::string_view localName(const XML_Char* name) {
  const std::string_view full(name);
  const std::size_t at = full.rfind(kSeparator);
  // Expat joins namespace URI and name with the separator: "urn:a", \x01, "Form" gives "Form". A
  // name without a namespace holds no separator and is returned whole.
  return at == std::string_view::npos ? full : full.substr(at + 1);
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// One reading: Expat's callbacks land here.
class Reading {
 public:
  Reading(XmlFileHandler& handler, const XmlFileLimits& limits)
      : handler_(handler), limits_(limits), parser_(XML_ParserCreateNS(nullptr, kSeparator)) {}

  Status run(InputFile& file) {
    if (!parser_) return Error{Error::Kind::kLimit, "out of memory", {}};
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &Reading::onStart, &Reading::onEnd);
    XML_SetCharacterDataHandler(parser_.get(), &Reading::onCharacters);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &Reading::onDoctype);
    XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // A chunkSize of 0 becomes 1: a read into an empty buffer would look like the end of the file.
    std::vector<char> buffer(std::clamp<std::size_t>(limits_.chunkSize, 1, kMostChunk));
    std::uint64_t total = 0;
    for (;;) {
      Result<std::size_t> got = file.read(buffer.data(), buffer.size());
      if (!got.ok()) return std::move(got).error();
      total += *got;
      // Checked before parsing, so bytes of a chunk that crosses the limit never reach the
      // handler. A file of exactly maxBytes passes.
      if (total > limits_.maxBytes) {
        return Error{Error::Kind::kLimit,
                     "larger than " + std::to_string(limits_.maxBytes) + " bytes", {}};
      }
      // The empty read is still passed on as the final chunk; that is how Expat notices a document
      // that breaks off halfway.
      const bool last = *got == 0;
      const XML_Status status =
          XML_Parse(parser_.get(), buffer.data(), static_cast<int>(*got), last);
      // These two come before the status: XML_StopParser makes XML_Parse return an error as well,
      // and a handler's stop would otherwise be reported as malformed XML.
      if (failure_) return *failure_;
      if (stopped_) return {};
      if (status == XML_STATUS_ERROR) {
        return Error{Error::Kind::kDamaged,
                     std::string("malformed XML: ") +
                         XML_ErrorString(XML_GetErrorCode(parser_.get())),
                     where()};
      }
      if (last) return {};
    }
  }

 private:
  std::string where() const {
    return "line " + std::to_string(XML_GetCurrentLineNumber(parser_.get()));
  }

  void fail(Error error) {
    if (failure_ || stopped_) return;
    failure_ = std::move(error);
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  void stop() {
    if (failure_ || stopped_) return;
    stopped_ = true;
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  // Runs a handler's call; memory running out fails the reading.
  template <class Call>
  void guarded(Call call) {
    // Expat may still deliver a callback after XML_StopParser; the handler must not hear of it.
    if (failure_ || stopped_) return;
    try {
      call();
    } catch (const std::bad_alloc&) {
      fail(Error{Error::Kind::kLimit, "out of memory", where()});
    }
  }

  static void onStart(void* self, const XML_Char* name, const XML_Char**) {
    auto* reading = static_cast<Reading*>(self);
    reading->guarded([&] {
      // The root is at depth 0, so a maxDepth of 2 admits a root and its children and fails at a
      // grandchild, before the handler is told.
      if (reading->depth_ >= reading->limits_.maxDepth) {
        reading->fail(Error{Error::Kind::kLimit,
                            "elements nested deeper than " +
                                std::to_string(reading->limits_.maxDepth),
                            reading->where()});
        return;
      }
      // All elements share one buffer, so a child's start also drops the text its parent had
      // gathered so far.
      reading->text_.clear();
      reading->keep_ = false;
      switch (reading->handler_.startElement(localName(name), reading->depth_)) {
        case XmlFileHandler::Next::kSkipText:
          break;
        case XmlFileHandler::Next::kKeepText:
          reading->keep_ = true;
          break;
        case XmlFileHandler::Next::kStop:
          reading->stop();
          return;
      }
      ++reading->depth_;
    });
  }

  static void onEnd(void* self, const XML_Char* name) {
    auto* reading = static_cast<Reading*>(self);
    reading->guarded([&] {
      // Lowered first, so an element's end is told with the same depth as its start.
      --reading->depth_;
      // A view into the shared buffer, cleared right after the call: a handler has to copy what it
      // wants to keep.
      const std::string_view text = reading->keep_ ? std::string_view(reading->text_) : "";
      reading->handler_.endElement(localName(name), reading->depth_, text);
      reading->text_.clear();
      reading->keep_ = false;  // a parent's text after its child is never kept
    });
  }

  static void onCharacters(void* self, const XML_Char* text, int length) {
    auto* reading = static_cast<Reading*>(self);
    if (!reading->keep_) return;
    reading->guarded([&] {
      // Expat may deliver one text in several pieces, so the sum counts: with maxText 10 and 6
      // bytes held, 4 more fit and 5 fail.
      if (reading->text_.size() + static_cast<std::size_t>(length) > reading->limits_.maxText) {
        reading->fail(Error{Error::Kind::kLimit,
                            "a text longer than " + std::to_string(reading->limits_.maxText) +
                                " bytes",
                            reading->where()});
        return;
      }
      reading->text_.append(text, static_cast<std::size_t>(length));
    });
  }

  static void onDoctype(void* self, const XML_Char* name, const XML_Char*, const XML_Char*, int) {
    auto* reading = static_cast<Reading*>(self);
    reading->guarded([&] {
      // The handler learns the name first, then the reading fails whatever it does with it.
      reading->handler_.documentType(localName(name));
      reading->fail(Error{Error::Kind::kDamaged, std::string(kDocumentTypeRefused),
                          reading->where()});
    });
  }

  XmlFileHandler& handler_;
  const XmlFileLimits& limits_;
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser_;
  int depth_ = 0;
  bool keep_ = false;
  std::string text_;
  bool stopped_ = false;
  // At most one of stopped_ and failure_ is set: the first outcome stands.
  std::optional<Error> failure_;
};

}  // namespace

std::string xmlValue(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  // "  12 " has first 2 and last 3, so 2 characters remain: "12".
  return std::string(text.substr(first, last + 1 - first));
}

Status readXmlFile(const std::filesystem::path& path, XmlFileHandler& handler,
                   const XmlFileLimits& limits) {
  auto file = InputFile::open(path);
  if (!file.ok()) return std::move(file).error();
  Reading reading(handler, limits);
  return reading.run(*file);
}

}  // namespace tv
