/*
 * Reduces the styles part to one flag per cell format: whether it shows a date. During the parse,
 * StylesHandler collects the custom number formats, judged by their codes, and the number format
 * id of each cell format in order. resolve() then joins the two, so it must run after the parse
 * and before the styles are moved out. isDate() looks the flag up by position.
 */
#include "xlsx/styles.h"

#include <array>
#include <limits>
#include <map>

#include "xlsx/number_text.h"
#include "xlsx/xml_stream.h"

namespace tv {
namespace {

// Spreadsheet applications allow some tens of thousands of cell formats.
constexpr std::size_t kMaxFormats = 1'000'000;

}  // namespace

// Looks for a date or time letter outside quotes, brackets and escapes. In `[Red]0.0"d"` the scan
// jumps from `[` to `]` and from quote to quote, so neither d is seen and the answer is false; `0
// d` gives true. A quote or bracket left open ends the scan with false.
bool isDateFormatCode(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    switch (code[i]) {
      case '"': {
        const std::size_t close = code.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        i = close;
        break;
      }
      case '[': {
        const std::size_t close = code.find(']', i + 1);
        if (close == std::string_view::npos) return false;
        i = close;
        break;
      }
      case '\\':
      case '_':
      case '*':
        ++i;  // the next character is shown as itself, or is padding
        break;
      case 'd':
      case 'D':
      case 'm':
      case 'M':
      case 'y':
      case 'Y':
      case 'h':
      case 'H':
      case 's':
      case 'S':
        return true;
      default:
        break;
    }
  }
  return false;
}

bool isBuiltInDateFormat(std::uint64_t id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

std::optional<bool> Styles::isDate(std::uint64_t index) const {
  if (index < dateStyles_.size()) return dateStyles_[index];
  // Index 0 has an answer even when no cell formats were read; other indexes past the end give
  // nullopt.
  if (index == 0) return false;
  return std::nullopt;
}

class StylesHandler : public XmlHandler {
 public:
  Styles styles;

  void startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) override {
    if (depth_ < path_.size()) path_[depth_] = tagOf(name);
    ++depth_;
    // path_ keeps only the three outermost tags while depth_ counts on, so elements nested inside
    // an <xf> arrive at depth 4 and are left out here.
    if (depth_ != 3 || path_[0] != Tag::kStyleSheet) return;
    const bool numFmt = path_[1] == Tag::kNumFmts && path_[2] == Tag::kNumFmt;
    const bool xf = path_[1] == Tag::kCellXfs && path_[2] == Tag::kXf;
    if (!numFmt && !xf) return;
    if (customDates_.size() + formatIds_.size() >= kMaxFormats) {
      stream.fail(Error{Error::Kind::kLimit,
                        "more than " + std::to_string(kMaxFormats) + " cell formats",
                        stream.where()});
      return;
    }
    const auto id = formatId(stream, attributes);
    if (!id) return;
    if (numFmt) {
      // A later entry with the same id replaces the earlier one; a missing code counts as empty,
      // hence not a date.
      customDates_[*id] = isDateFormatCode(attributes.find("formatCode").value_or(""));
    } else {
      formatIds_.push_back(*id);
    }
  }

  void endElement(XmlStream&, XmlName) override { --depth_; }
  void characters(XmlStream&, std::string_view) override {}

  // Once the part is read: a custom format overrides a built-in of its id.
  void resolve() {
    // Joining only now lets a cell format use a custom format wherever <numFmts> stands in the
    // part.
    styles.dateStyles_.reserve(formatIds_.size());
    for (std::uint64_t id : formatIds_) {
      const auto custom = customDates_.find(id);
      styles.dateStyles_.push_back(custom != customDates_.end() ? custom->second
                                                                : isBuiltInDateFormat(id));
    }
  }

 private:
  enum class Tag { kOther, kStyleSheet, kNumFmts, kNumFmt, kCellXfs, kXf };

  static Tag tagOf(XmlName name) {
    if (name.isMain("styleSheet")) return Tag::kStyleSheet;
    if (name.isMain("numFmts")) return Tag::kNumFmts;
    if (name.isMain("numFmt")) return Tag::kNumFmt;
    if (name.isMain("cellXfs")) return Tag::kCellXfs;
    if (name.isMain("xf")) return Tag::kXf;
    return Tag::kOther;
  }

  static std::optional<std::uint64_t> formatId(XmlStream& stream, const XmlAttributes& attributes) {
    // A missing numFmtId reads as 0, which is not a built-in date. On a bad number the stream is
    // failed here, so the caller only has to return.
    const std::string_view text = attributes.find("numFmtId").value_or("0");
    const auto id = parseUnsigned(text, std::numeric_limits<std::uint32_t>::max());
    if (!id) {
      stream.fail(Error{Error::Kind::kDamaged,
                        "number format id \"" + std::string(text) + "\" is not a valid number",
                        stream.where()});
    }
    return id;
  }

  std::map<std::uint64_t, bool> customDates_;
  std::vector<std::uint64_t> formatIds_;
  std::array<Tag, 3> path_{};
  std::size_t depth_ = 0;
};

Result<Styles> readStyles(const XlsxPackage& package, std::string_view partName,
                          const ReaderOptions& options) {
  Result<PartReader> part = package.openPart(partName, options.partLimits());
  if (!part) return std::move(part).error();
  StylesHandler handler;
  if (Status parsed = parseWholePart(std::move(*part), handler, options.chunkSize); !parsed) {
    return std::move(parsed).error();
  }
  handler.resolve();
  return std::move(handler.styles);
}

}  // namespace tv
