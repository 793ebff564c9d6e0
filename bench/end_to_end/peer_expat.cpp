/*
 * Streams both parts through Expat, so that neither the XML nor a tree of it is held whole.
 * StreamedPart lends Expat's own buffer to inflatePart, and each filled call parses those bytes at
 * once, which runs the handlers. These keep their place in a TextsState or SheetState and pass
 * what they find to SharedTexts or PersonWalk. A handler has no return value, so the sheet's
 * handlers report a failure through stop, and parse turns it into the error text that ends the
 * inflating.
 */
#include <expat.h>

#include <cstring>
#include <memory>

#include "bench/end_to_end/part_inflater.h"
#include "bench/end_to_end/peers.h"

namespace tv::bench {
namespace {

constexpr int kParseChunk = 64 << 10;

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// A part parsed by Expat as it is inflated: zlib inflates into Expat's buffer.
// The handlers are the caller's, with `userData` theirs.
class StreamedPart final : public InflateTarget {
 public:
  StreamedPart(const char* name, void* userData, XML_StartElementHandler start,
               XML_EndElementHandler end, XML_CharacterDataHandler text)
      : name_(name), parser_(XML_ParserCreate(nullptr)) {
    // Leaves the parser null; both callers test ready() before inflating, as the other methods
    // hand the parser to Expat unchecked.
    if (!parser_) return;
    XML_SetUserData(parser_.get(), userData);
    XML_SetElementHandler(parser_.get(), start, end);
    XML_SetCharacterDataHandler(parser_.get(), text);
  }

  // False when Expat could not make its parser.
  bool ready() const { return parser_ != nullptr; }

  // Expat's buffer; empty when it cannot grow.
  std::span<char> room() override {
    void* buffer = XML_GetBuffer(parser_.get(), kParseChunk);
    if (buffer == nullptr) return {};
    return {static_cast<char*>(buffer), kParseChunk};
  }
  std::string filled(std::size_t size) override {
    // The cast cannot overflow: size is at most the kParseChunk bytes that room offered.
    return parse(static_cast<int>(size), XML_FALSE);
  }
  // The empty last call makes Expat report a document that ends with elements still open.
  std::string finish() override { return parse(0, XML_TRUE); }

  // Stops the parsing with `error` (from a handler).
  void stop(std::string error) {
    // Expat may still call a handler after the stop, so the first error is the one kept.
    if (handlerError_.empty()) handlerError_ = std::move(error);
    XML_StopParser(parser_.get(), XML_FALSE);
  }

 private:
  std::string parse(int size, XML_Bool last) {
    if (XML_ParseBuffer(parser_.get(), size, last) == XML_STATUS_OK) return {};
    // After a stop, Expat itself only knows that parsing was aborted, so the handler's reason goes
    // first.
    if (!handlerError_.empty()) return handlerError_;
    return std::string(name_) + ", line " +
           std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ": " +
           XML_ErrorString(XML_GetErrorCode(parser_.get()));
  }

  const char* name_;
  std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
  std::string handlerError_;
};

bool named(const XML_Char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Expat passes names and values in turn, ended by a null. A missing attribute gives "", as an
// empty one does, so callers need no null test.
const XML_Char* attribute(const XML_Char** attributes, const char* wanted) {
  for (; *attributes != nullptr; attributes += 2) {
    if (named(attributes[0], wanted)) return attributes[1];
  }
  return "";
}

// The shared strings: the texts of each <si>'s <t>s, phonetic runs (<rPh>) left out.
struct TextsState {
  SharedTexts& texts;
  int phonetic = 0;  // depth inside <rPh>
  bool inText = false;
};

void textsStart(void* data, const XML_Char* name, const XML_Char**) {
  auto& state = *static_cast<TextsState*>(data);
  if (named(name, "si")) {
    state.texts.begin();
  } else if (named(name, "rPh")) {
    ++state.phonetic;
  } else if (named(name, "t")) {
    // An si with two runs, "An" and "na", gives one begin and two appends. A t inside rPh, or
    // before the first si, is ignored.
    state.inText = state.phonetic == 0 && state.texts.size() > 0;
  }
}

void textsEnd(void* data, const XML_Char* name) {
  auto& state = *static_cast<TextsState*>(data);
  if (named(name, "rPh")) --state.phonetic;
  if (named(name, "t")) state.inText = false;
}

void textsText(void* data, const XML_Char* text, int size) {
  auto& state = *static_cast<TextsState*>(data);
  if (state.inText) state.texts.append(std::string_view(text, static_cast<std::size_t>(size)));
}

std::string readTexts(zip_t* archive, SharedTexts& texts) {
  TextsState state{texts};
  StreamedPart part(kSharedStringsPart, &state, textsStart, textsEnd, textsText);
  if (!part.ready()) return "cannot make Expat's parser";
  return inflatePart(archive, kSharedStringsPart, part);
}

// The worksheet: each <row>'s <c>s with their r, t and <v>.
struct SheetState {
  explicit SheetState(PersonWalk& w) : walk(w) {}

  PersonWalk& walk;
  StreamedPart* part = nullptr;
  std::string row;    // the row's r
  std::string ref;    // the cell's r
  bool shared = false;
  bool inValue = false;
  std::string value;  // the <v>'s text so far
};

void sheetStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<SheetState*>(data);
  if (named(name, "row")) {
    state.row = attribute(attributes, "r");
    if (!state.walk.startRow(state.row)) state.part->stop("bad row " + state.row);
  } else if (named(name, "c")) {
    state.ref = attribute(attributes, "r");
    state.shared = named(attribute(attributes, "t"), "s");
    // Cleared here rather than at the v: a cell that carries only a format has no v, and must
    // reach walk.cell with an empty value, not the previous cell's.
    state.value.clear();
  } else if (named(name, "v")) {
    state.inValue = true;
  }
}

void sheetEnd(void* data, const XML_Char* name) {
  auto& state = *static_cast<SheetState*>(data);
  if (named(name, "v")) {
    state.inValue = false;
  } else if (named(name, "c")) {
    // The cell is handed over at its end tag, since its value is complete only then.
    if (!state.walk.cell(state.ref, state.shared, state.value)) {
      state.part->stop("bad cell " + state.ref + " in row " + state.row);
    }
  } else if (named(name, "row")) {
    state.walk.endRow();
  }
}

void sheetText(void* data, const XML_Char* text, int size) {
  auto& state = *static_cast<SheetState*>(data);
  // Expat may deliver one text in several calls, so the pieces are appended.
  if (state.inValue) state.value.append(text, static_cast<std::size_t>(size));
}

std::string walkSheet(zip_t* archive, PersonWalk& walk) {
  SheetState state(walk);
  StreamedPart part(kSheetPart, &state, sheetStart, sheetEnd, sheetText);
  if (!part.ready()) return "cannot make Expat's parser";
  // State and part point to each other, so this link is set once both exist, and before the
  // inflating, during which a handler may call stop.
  state.part = &part;
  return inflatePart(archive, kSheetPart, part);
}

}  // namespace

const Peer kExpatPeer = {"expat", readTexts, walkSheet};

}  // namespace tv::bench
