/*
 * Turns the shared-strings part into one joined text buffer plus the end offset of each string, so
 * a string's index is its place among the <si> elements. Parser events keep a path of open
 * elements, which decides what text belongs to a string. The stored text gathers in pieces and is
 * decoded when its <si> closes, with the memory budget checked after each growth.
 */
#include "conversion/xlsx/shared_strings.h"

#include <array>

#include "conversion/xlsx/escaped_text.h"
#include "conversion/xlsx/xml_stream.h"

namespace tv {

class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(std::uint64_t budget) : budget_(budget) {}

  SharedStrings table;

  void startElement(XmlStream&, XmlName name, const XmlAttributes&) override {
    // Levels below the fourth are counted but not recorded, so their end tags still balance
    // depth_.
    if (depth_ < path_.size()) path_[depth_] = tagOf(name);
    ++depth_;
  }

  void endElement(XmlStream& stream, XmlName) override {
    --depth_;
    // depth_ is already lowered, so 1 means a child of the root has just closed; path_[1] still
    // holds its tag. An empty <si/> also adds an end, which keeps later indexes right.
    if (depth_ == 1 && path_[0] == Tag::kSst && path_[1] == Tag::kSi) {
      // Decoding waits for the whole string because an escape may be split between two
      // characters() calls.
      appendUnescaped(raw_, table.text_);
      raw_.clear();
      table.ends_.push_back(table.text_.size());
      checkBudget(stream);
    }
  }

  void characters(XmlStream& stream, std::string_view text) override {
    // Text counts in <si><t> or <si><r><t>. A <t> under another child of <si>, such as a phonetic
    // run, is left out.
    const bool plain = depth_ == 3 && path_[2] == Tag::kT;
    const bool run = depth_ == 4 && path_[2] == Tag::kR && path_[3] == Tag::kT;
    if (!(plain || run) || path_[0] != Tag::kSst || path_[1] != Tag::kSi) return;
    raw_.append(text);
    checkBudget(stream);
  }

 private:
  enum class Tag { kOther, kSst, kSi, kR, kT };

  static Tag tagOf(XmlName name) {
    if (name.isMain("sst")) return Tag::kSst;
    if (name.isMain("si")) return Tag::kSi;
    if (name.isMain("r")) return Tag::kR;
    if (name.isMain("t")) return Tag::kT;
    return Tag::kOther;
  }

  void checkBudget(XmlStream& stream) {
    // The extra slot covers the end of the string still being gathered. One finished "abc" and
    // nothing raw gives 3 + 0 + 2 * 8 = 19 bytes.
    const std::uint64_t used =
        table.text_.size() + raw_.size() + (table.ends_.size() + 1) * sizeof(std::uint64_t);
    if (used > budget_) {
      stream.fail(Error{Error::Kind::kLimit,
                        "the shared strings need more than " + std::to_string(budget_) + " bytes",
                        stream.where()});
    }
  }

  std::uint64_t budget_;
  std::string raw_;  // the current <si>'s text as stored
  std::array<Tag, 4> path_{};
  std::size_t depth_ = 0;
};

Result<SharedStrings> readSharedStrings(const XlsxPackage& package, std::string_view partName,
                                        const ReaderOptions& options) {
  Result<PartReader> part = package.openPart(partName, options.maxPartSize);
  if (!part) return std::move(part).error();
  SharedStringsHandler handler(options.sharedStringsBudget);
  if (Status parsed = parseWholePart(std::move(*part), handler, options.chunkSize); !parsed) {
    return std::move(parsed).error();
  }
  // A member of a local is not moved implicitly on return; without std::move the whole table would
  // be copied.
  return std::move(handler.table);
}

}  // namespace tv
