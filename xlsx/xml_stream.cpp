/*
 * Feeds a byte source to Expat one buffer at a time and turns Expat's C callbacks into XmlHandler
 * calls. run() loops over read, XML_Parse and settle(), which maps Expat's status to a result, or
 * to nothing when the next chunk is due. The callbacks and run() share error_: the first error
 * stored there stays, silences the handler and is what every later run() returns.
 */
#include "xlsx/xml_stream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace tv {
namespace {

constexpr XML_Char kSeparator = '\x01';  // cannot occur in a namespace URI or name
// Keeps a chunk's size well within the int that XML_Parse takes.
constexpr std::size_t kMaxChunk = std::size_t{16} << 20;

// Expat joins URI and local name with the separator and leaves it out when there is no namespace:
// "urn:a", separator, "row" gives ns "urn:a" and local "row", while plain "row" gives an empty ns.
// Both views point into Expat's string.
XmlName splitName(const XML_Char* name) {
  const std::string_view full(name);
  const std::size_t at = full.rfind(kSeparator);
  if (at == std::string_view::npos) return {{}, full};
  return {full.substr(0, at), full.substr(at + 1)};
}

// A part as a source of bytes.
class PartSource final : public ByteSource {
 public:
  explicit PartSource(PartReader part) : part_(std::move(part)) {}
  const std::string& name() const override { return part_.name(); }
  Result<std::size_t> read(char* buffer, std::size_t size) override {
    return part_.read(buffer, size);
  }

 private:
  PartReader part_;
};

}  // namespace

std::optional<std::string_view> XmlAttributes::find(std::string_view local,
                                                    std::string_view ns) const {
  // Names and values alternate in Expat's array, which a null name ends.
  for (const XML_Char** p = pairs_; *p != nullptr; p += 2) {
    const XmlName name = splitName(p[0]);
    if (name.local == local && name.ns == ns) return std::string_view(p[1]);
  }
  return std::nullopt;
}

XmlStream::XmlStream(PartReader part, XmlHandler& handler, std::size_t chunkSize)
    : XmlStream(std::make_unique<PartSource>(std::move(part)), handler, chunkSize) {}

XmlStream::XmlStream(std::unique_ptr<ByteSource> source, XmlHandler& handler,
                     std::size_t chunkSize)
    : source_(std::move(source)),
      handler_(handler),
      buffer_(std::clamp<std::size_t>(chunkSize, 1, kMaxChunk)),
      parser_(XML_ParserCreateNS(nullptr, kSeparator)) {
  // Without a parser the error is kept for run(), which returns it before it touches the parser.
  if (!parser_) {
    error_ = Error{Error::Kind::kLimit, "out of memory", source_->name()};
    return;
  }
  XML_SetUserData(parser_.get(), this);
  XML_SetElementHandler(parser_.get(), &XmlStream::onStart, &XmlStream::onEnd);
  XML_SetCharacterDataHandler(parser_.get(), &XmlStream::onCharacters);
  XML_SetStartDoctypeDeclHandler(parser_.get(), &XmlStream::onDoctype);
}

Result<XmlStream::Progress> XmlStream::run() {
  if (error_) return *error_;
  if (state_ == State::kFinished) return Progress::kFinished;
  if (state_ == State::kSuspended) {
    // Reset before resuming, because handlers run inside XML_ResumeParser and may suspend again.
    // No new bytes are read until the rest of the interrupted chunk is parsed; lastChunk_ still
    // describes that chunk.
    state_ = State::kParsing;
    stopping_ = false;
    if (auto outcome = settle(XML_ResumeParser(parser_.get()))) return std::move(*outcome);
  }
  for (;;) {
    Result<std::size_t> got = source_->read(buffer_.data(), buffer_.size());
    if (!got) {
      error_ = got.error();
      return *error_;
    }
    // An empty read marks the end. Expat still gets a final call with no bytes, in which it
    // reports a document cut short.
    lastChunk_ = *got == 0;
    const std::uint64_t eventsBefore = events_;
    const XML_Status status =
        XML_Parse(parser_.get(), buffer_.data(), static_cast<int>(*got), lastChunk_);
    // With 64 KiB chunks, 64 in a row without an event reach exactly 4 MiB and pass; the 65th is
    // refused. A single event in a chunk sets the count back to 0.
    quiet_ = events_ == eventsBefore ? quiet_ + *got : 0;
    if (status != XML_STATUS_ERROR && quiet_ > kMaxQuietXml && !error_) {
      error_ = Error{Error::Kind::kLimit,
                     "more than " + std::to_string(kMaxQuietXml) +
                         " bytes of markup without an element or text",
                     where()};
      return *error_;
    }
    if (auto outcome = settle(status)) return std::move(*outcome);
  }
}

std::optional<Result<XmlStream::Progress>> XmlStream::settle(XML_Status status) {
  if (status == XML_STATUS_ERROR) {
    // An error already set comes from fail(), whose abort Expat also reports as an error status;
    // the handler's own message must not be replaced.
    if (!error_) {
      error_ =
          Error{Error::Kind::kDamaged,
                std::string("malformed XML: ") + XML_ErrorString(XML_GetErrorCode(parser_.get())),
                where()};
    }
    return Result<Progress>(*error_);
  }
  // Tested before lastChunk_: a handler can suspend during the final call too, and events may then
  // still be outstanding.
  if (status == XML_STATUS_SUSPENDED) {
    state_ = State::kSuspended;
    return Result<Progress>(Progress::kSuspended);
  }
  if (lastChunk_) {
    state_ = State::kFinished;
    return Result<Progress>(Progress::kFinished);
  }
  return std::nullopt;
}

void XmlStream::suspend() {
  // Expat may deliver another event after a stop, such as the end of an empty element, and refuses
  // a second suspension, so repeated calls do nothing.
  if (stopping_ || error_) return;
  stopping_ = true;
  XML_StopParser(parser_.get(), XML_TRUE);
}

void XmlStream::fail(Error error) {
  if (error_) return;
  error_ = std::move(error);
  // Makes the running parse call return an error status, which settle() turns into error_.
  XML_StopParser(parser_.get(), XML_FALSE);
}

std::string XmlStream::where() const {
  return source_->name() + ":" + std::to_string(XML_GetCurrentLineNumber(parser_.get()));
}

void XmlStream::outOfMemory() { fail(Error{Error::Kind::kLimit, "out of memory", where()}); }

void XmlStream::onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
  auto* stream = static_cast<XmlStream*>(self);
  if (stream->error_) return;
  ++stream->events_;
  // The element at depth 1000 is accepted, the one at 1001 fails.
  if (++stream->depth_ > kMaxXmlDepth) {
    stream->fail(Error{Error::Kind::kLimit,
                       "elements nested deeper than " + std::to_string(kMaxXmlDepth),
                       stream->where()});
    return;
  }
  // An exception must not unwind through Expat's C frames, so running out of memory becomes a
  // stored error.
  try {
    stream->handler_.startElement(*stream, splitName(name), XmlAttributes(attributes));
  } catch (const std::bad_alloc&) {
    stream->outOfMemory();
  }
}

void XmlStream::onEnd(void* self, const XML_Char* name) {
  auto* stream = static_cast<XmlStream*>(self);
  if (stream->error_) return;
  ++stream->events_;
  --stream->depth_;
  try {
    stream->handler_.endElement(*stream, splitName(name));
  } catch (const std::bad_alloc&) {
    stream->outOfMemory();
  }
}

void XmlStream::onCharacters(void* self, const XML_Char* text, int length) {
  auto* stream = static_cast<XmlStream*>(self);
  if (stream->error_) return;
  ++stream->events_;
  try {
    // Expat's text is not NUL-terminated; only `length` bounds it.
    stream->handler_.characters(*stream, std::string_view(text, static_cast<std::size_t>(length)));
  } catch (const std::bad_alloc&) {
    stream->outOfMemory();
  }
}

void XmlStream::onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto* stream = static_cast<XmlStream*>(self);
  stream->fail(
      Error{Error::Kind::kDamaged, "a document type declaration is not allowed", stream->where()});
}

Status parseWholePart(PartReader part, XmlHandler& handler, std::size_t chunkSize) {
  return parseWhole(std::make_unique<PartSource>(std::move(part)), handler, chunkSize);
}

Status parseWhole(std::unique_ptr<ByteSource> source, XmlHandler& handler, std::size_t chunkSize) {
  XmlStream stream(std::move(source), handler, chunkSize);
  for (;;) {
    Result<XmlStream::Progress> progress = stream.run();
    if (!progress) return std::move(progress).error();
    if (*progress == XmlStream::Progress::kFinished) return {};
  }
}

}  // namespace tv
