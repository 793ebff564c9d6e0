/*
 * Inflates a whole part into one growing buffer, lets pugixml parse it where it lies, then walks
 * the finished tree. Both readers go through load(), which fills the buffer and turns a parse
 * failure into an error text with its byte offset. The shared strings must be read before the
 * sheet is walked, since PersonWalk looks up shared indexes in those texts.
 */
#include <pugixml.hpp>

#include <cstring>
#include <memory>

#include "bench/end_to_end/part_inflater.h"
#include "bench/end_to_end/peers.h"

namespace tv::bench {
namespace {

// A part inflated whole into one buffer, as load_buffer_inplace takes it.
class WholePart final : public InflateTarget {
 public:
  std::string start(std::uint64_t size) override {
    // The spare byte keeps the capacity above zero for an empty part; room() doubles it, and zero
    // doubled stays zero.
    grow(static_cast<std::size_t>(size) + 1);
    return {};
  }
  std::span<char> room() override {
    if (size_ == capacity_) grow(capacity_ * 2);
    return {bytes_.get() + size_, capacity_ - size_};
  }
  std::string filled(std::size_t size) override {
    size_ += size;
    return {};
  }

  char* data() { return bytes_.get(); }
  std::size_t size() const { return size_; }

 private:
  // Not zeroed: zlib writes every byte that is read.
  void grow(std::size_t capacity) {
    std::unique_ptr<char[]> bytes(new char[capacity]);
    // Before the first allocation bytes_ is null, which memcpy must not be given.
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Parses part `name` into `document`, whose nodes point into `part`.
std::string load(zip_t* archive, const char* name, WholePart& part,
                 pugi::xml_document& document) {
  if (std::string error = inflatePart(archive, name, part); !error.empty()) return error;
  // The parser writes into the buffer, so `part` must outlive `document`: callers declare it
  // first, and it is destroyed last.
  const pugi::xml_parse_result result = document.load_buffer_inplace(
      part.data(), part.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    return std::string(name) + ": " + result.description() + " at byte " +
           std::to_string(result.offset);
  }
  return {};
}

// A missing node gives an empty text, not null.
std::string_view text(const pugi::xml_node& node) { return node.text().get(); }

std::string readTexts(zip_t* archive, SharedTexts& texts) {
  WholePart part;
  pugi::xml_document document;
  if (std::string error = load(archive, kSharedStringsPart, part, document); !error.empty()) {
    return error;
  }
  for (const pugi::xml_node si : document.child("sst").children("si")) {
    // Begun even when nothing follows, so that later strings keep their indexes.
    texts.begin();
    if (const pugi::xml_node t = si.child("t")) {
      texts.append(text(t));
      continue;
    }
    // Rich text: the runs are joined into one text, "Jan" and "sen" as "Jansen".
    for (const pugi::xml_node r : si.children("r")) texts.append(text(r.child("t")));
  }
  return {};
}

std::string walkSheet(zip_t* archive, PersonWalk& walk) {
  WholePart part;
  pugi::xml_document document;
  if (std::string error = load(archive, kSheetPart, part, document); !error.empty()) return error;
  for (const pugi::xml_node row : document.child("worksheet").child("sheetData").children("row")) {
    // A missing attribute reads as "", which startRow takes as the next row.
    const std::string_view r = row.attribute("r").value();
    if (!walk.startRow(r)) return "bad row " + std::string(r);
    for (const pugi::xml_node c : row.children("c")) {
      const std::string_view ref = c.attribute("r").value();
      if (!walk.cell(ref, std::string_view(c.attribute("t").value()) == "s", text(c.child("v")))) {
        return "bad cell " + std::string(ref) + " in row " + std::string(r);
      }
    }
    walk.endRow();
  }
  return {};
}

}  // namespace

const Peer kPugixmlPeer = {"pugixml", readTexts, walkSheet};

}  // namespace tv::bench
