#include "xlsx/shared_strings.h"

#include <algorithm>
#include <array>

#include "xlsx/escaped_text.h"
#include "xlsx/xml_stream.h"
#include "xlsx/xml_tokenizer.h"

namespace tv {

// The table as the part's elements come, whichever parser reads them.
class SharedStringsBuilder {
 public:
  enum class Tag { kOther, kSst, kSi, kR, kT };

  explicit SharedStringsBuilder(std::uint64_t budget, std::uint64_t expectedText)
      : budget_(budget) {
    // Unescaping never lengthens: the part's size bounds the text.
    table.text_.reserve(static_cast<std::size_t>(std::min(expectedText, budget)));
  }

  SharedStrings table;

  static Tag tagOf(bool inMainNamespace, std::string_view local) {
    if (!inMainNamespace) return Tag::kOther;
    if (local == "si") return Tag::kSi;
    if (local == "t") return Tag::kT;
    if (local == "r") return Tag::kR;
    if (local == "sst") return Tag::kSst;
    return Tag::kOther;
  }

  void start(Tag tag) {
    if (depth_ < path_.size()) path_[depth_] = tag;
    ++depth_;
  }

  // False when the table outgrows its budget.
  bool end() {
    --depth_;
    if (depth_ == 1 && path_[0] == Tag::kSst && path_[1] == Tag::kSi) {
      // The string's text as stored stands at the end of the table's text;
      // only one holding an underscore may hold escapes to decode.
      const auto begin = static_cast<std::size_t>(table.ends_.empty() ? 0 : table.ends_.back());
      if (table.text_.find('_', begin) != std::string::npos) {
        raw_.assign(table.text_, begin);
        table.text_.resize(begin);
        appendUnescaped(raw_, table.text_);
        raw_.clear();
      }
      table.ends_.push_back(table.text_.size());
      return withinBudget();
    }
    return true;
  }

  // Whether the innermost open element is the table, whose strings come next.
  bool inTable() const { return depth_ == 1 && path_[0] == Tag::kSst; }

  // Whether character data at this point belongs to a string.
  bool keepsText() const {
    const bool plain = depth_ == 3 && path_[2] == Tag::kT;
    const bool run = depth_ == 4 && path_[2] == Tag::kR && path_[3] == Tag::kT;
    return (plain || run) && path_[0] == Tag::kSst && path_[1] == Tag::kSi;
  }

  // False when the table outgrows its budget.
  bool characters(std::string_view text) {
    if (!keepsText()) return true;
    table.text_.append(text);
    return withinBudget();
  }

  std::string budgetMessage() const {
    return "the shared strings need more than " + std::to_string(budget_) + " bytes";
  }

 private:
  bool withinBudget() const {
    const std::uint64_t used =
        table.text_.size() + raw_.size() + (table.ends_.size() + 1) * sizeof(std::uint64_t);
    return used <= budget_;
  }

  std::uint64_t budget_;
  std::string raw_;  // a string's text as stored, while its escapes are decoded
  std::array<Tag, 4> path_{};
  std::size_t depth_ = 0;
};

namespace {

class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(SharedStringsBuilder& builder) : builder_(builder) {}

  void startElement(XmlStream&, XmlName name, const XmlAttributes&) override {
    builder_.start(SharedStringsBuilder::tagOf(
        name.ns == xmlns::kMain || name.ns == xmlns::kMainStrict, name.local));
  }
  void endElement(XmlStream& stream, XmlName) override {
    if (!builder_.end()) fail(stream);
  }
  void characters(XmlStream& stream, std::string_view text) override {
    if (!builder_.characters(text)) fail(stream);
  }

 private:
  void fail(XmlStream& stream) {
    stream.fail(Error{Error::Kind::kLimit, builder_.budgetMessage(), stream.where()});
  }

  SharedStringsBuilder& builder_;
};

// The tokens given to the builder, as forEachToken() calls it.
class StringsConsumer {
 public:
  static constexpr XmlTokenizer::NamespaceId kMain = 1;

  explicit StringsConsumer(SharedStringsBuilder& builder) : builder_(builder) {}

  TokenFlow beforeToken() { return TokenFlow::kGoOn; }
  bool keepsText() const { return builder_.keepsText(); }
  TokenFlow start(const XmlTokenizer::Token& token) {
    builder_.start(SharedStringsBuilder::tagOf(token.ns == kMain, token.local));
    return TokenFlow::kGoOn;
  }
  TokenFlow leaf(const XmlTokenizer::Token& token) {
    start(token);
    return goOnIf(builder_.characters(token.text) && builder_.end());
  }
  TokenFlow end() { return goOnIf(builder_.end()); }
  TokenFlow text(std::string_view text) { return goOnIf(builder_.characters(text)); }

 private:
  static TokenFlow goOnIf(bool ok) { return ok ? TokenFlow::kGoOn : TokenFlow::kStop; }

  SharedStringsBuilder& builder_;
};

// Reads the part with the fast tokenizer; false where Expat must read it from
// its start: the tokenizer is not sure of it, or the budget is exceeded (Expat
// then says where).
bool scan(PartReader& part, SharedStringsBuilder& builder, std::size_t chunkSize) {
  XmlTokenizer tokenizer(part, chunkSize);
  tokenizer.nameNamespace(xmlns::kMain, StringsConsumer::kMain);
  tokenizer.nameNamespace(xmlns::kMainStrict, StringsConsumer::kMain);
  StringsConsumer consumer(builder);
  return forEachToken(tokenizer, consumer) == TokensEnd::kDone;
}

}  // namespace

Result<SharedStrings> readSharedStrings(const XlsxPackage& package, std::string_view partName,
                                        const ReaderOptions& options) {
  Result<PartReader> part = package.openPart(partName, options.partLimits());
  if (!part) return std::move(part).error();
  const std::uint64_t expected = std::min(part->declaredSize(), options.maxPartSize);
  if (options.fastScanner) {
    SharedStringsBuilder builder(options.sharedStringsBudget, expected);
    if (scan(*part, builder, options.chunkSize)) return std::move(builder.table);
    part = package.openPart(partName, options.partLimits());
    if (!part) return std::move(part).error();
  }
  SharedStringsBuilder builder(options.sharedStringsBudget, expected);
  SharedStringsHandler handler(builder);
  if (Status parsed = parseWholePart(std::move(*part), handler, options.chunkSize); !parsed) {
    return std::move(parsed).error();
  }
  return std::move(builder.table);
}

}  // namespace tv
