#include "conversion/xlsx/sheet_scanner.h"

#include <cstring>
#include <optional>
#include <span>

namespace tv {
namespace {

// The attributes of one start tag as SheetCells asks for them.
class Attributes {
 public:
  explicit Attributes(std::span<const ScannedAttribute> all) : all_(all) {}

  std::optional<std::string_view> find(std::string_view local) const {
    for (const ScannedAttribute& a : all_) {
      if (a.ns == XmlNamespace::kNone && a.local == local) return a.value;
    }
    return std::nullopt;
  }

  // Whether every value SheetCells may ask for is exactly what Expat reports.
  bool plain() const {
    for (const ScannedAttribute& a : all_) {
      if (!a.plain && a.ns == XmlNamespace::kNone &&
          (a.local == "r" || a.local == "s" || a.local == "t")) {
        return false;
      }
    }
    return true;
  }

 private:
  std::span<const ScannedAttribute> all_;
};

// The r, s and t of a cell taken on the fast path.
struct CellAttributes {
  std::optional<std::string_view> r, s, t;

  std::optional<std::string_view> find(std::string_view local) const {
    if (local == "r") return r;
    if (local == "s") return s;
    if (local == "t") return t;
    return std::nullopt;
  }
};

bool isLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Character data that XML and the scanner pass on as written.
bool isPlainText(char c) { return c >= 0x20 && c < 0x7F && c != '<' && c != '&' && c != ']'; }

// A cell in its commonest form at the start of `in`:
//   <c ATTRIBUTES/>   or   <c ATTRIBUTES><v>TEXT</v></c>
// where ATTRIBUTES are r, s and t, each at most once, in any order, each
// written ` name="value"` with a value of ASCII letters and digits, and TEXT
// is printable ASCII but "<", "&" and "]". Returns the length of the cell,
// or 0 when it is not in this form (or not whole in `in`).
std::size_t matchCell(std::string_view in, CellAttributes& attributes, bool& hasValue,
                      std::string_view& text) {
  const std::size_t n = in.size();
  if (n < 4 || in[0] != '<' || in[1] != 'c') return 0;
  std::size_t i = 2;
  for (;;) {
    if (i + 4 >= n) return 0;
    const char c = in[i];
    if (c == '>') {
      ++i;
      break;
    }
    if (c == '/') {
      if (in[i + 1] != '>') return 0;
      hasValue = false;
      return i + 2;
    }
    if (c != ' ' || in[i + 2] != '=' || in[i + 3] != '"') return 0;
    std::optional<std::string_view>* slot;
    switch (in[i + 1]) {
      case 'r':
        slot = &attributes.r;
        break;
      case 's':
        slot = &attributes.s;
        break;
      case 't':
        slot = &attributes.t;
        break;
      default:
        return 0;
    }
    if (slot->has_value()) return 0;
    i += 4;
    const std::size_t start = i;
    while (i < n && isLetterOrDigit(in[i])) ++i;
    if (i >= n || in[i] != '"') return 0;
    *slot = in.substr(start, i - start);
    ++i;
  }
  if (i + 3 > n || in[i] != '<' || in[i + 1] != 'v' || in[i + 2] != '>') return 0;
  i += 3;
  const std::size_t start = i;
  while (i < n && isPlainText(in[i])) ++i;
  if (i + 8 > n || std::memcmp(in.data() + i, "</v></c>", 8) != 0) return 0;
  hasValue = true;
  text = in.substr(start, i - start);
  return i + 8;
}

}  // namespace

// The cell ahead, when it is in its commonest form: the same events as its
// tokens, without tokens. Returns false (nothing taken) when it is not.
bool SheetScanner::fastCell(SheetCells::Event& event) {
  const std::string_view in = scanner_.ahead();
  if (in.size() < 2 || in[1] != 'c' || scanner_.defaultNamespace() != XmlNamespace::kMain) {
    return false;
  }
  CellAttributes attributes;
  bool hasValue = false;
  std::string_view text;
  const std::size_t length = matchCell(in, attributes, hasValue, text);
  if (length == 0) return false;
  scanner_.skip(length);
  event = cells_.simpleCell(attributes, hasValue, text);
  return true;
}

SheetScanner::Progress SheetScanner::run() {
  for (;;) {
    SheetCells::Event fast;
    if (fastCell(fast)) {
      if (fast == SheetCells::Event::kRowReady) return Progress::kRowReady;
      if (fast == SheetCells::Event::kFailed) return Progress::kHandOver;
      continue;
    }
    const XmlScanner::Token& token = scanner_.next(cells_.keepsText());
    SheetCells::Event event = SheetCells::Event::kNone;
    switch (token.kind) {
      case XmlScanner::Kind::kStart: {
        const Attributes attributes(token.attributes);
        if (!attributes.plain()) return Progress::kHandOver;
        event = cells_.start(SheetCells::tagOf(token.ns == XmlNamespace::kMain, token.local),
                             attributes);
        break;
      }
      case XmlScanner::Kind::kEnd:
        event = cells_.end();
        break;
      case XmlScanner::Kind::kText:
        event = cells_.characters(token.text);
        break;
      case XmlScanner::Kind::kDone:
        // A part that is not a worksheet is refused as Expat's reading words it.
        return cells_.sawWorksheet() ? Progress::kFinished : Progress::kHandOver;
      case XmlScanner::Kind::kUnsure:
        return Progress::kHandOver;
    }
    if (event == SheetCells::Event::kRowReady) return Progress::kRowReady;
    if (event == SheetCells::Event::kFailed) return Progress::kHandOver;
  }
}

}  // namespace tv
