#include "conversion/xlsx/sheet_scanner.h"

#include <array>
#include <cstdint>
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

enum : std::uint8_t {
  kLetterOrDigit = 1,
  kPlainText = 2,  // character data that XML passes on as written: printable ASCII but < & ]
};

constexpr std::array<std::uint8_t, 256> makeClasses() {
  std::array<std::uint8_t, 256> c{};
  for (int b = 0x20; b < 0x7F; ++b) c[b] = kPlainText;
  for (int b : {'<', '&', ']'}) c[b] = 0;
  for (int b = '0'; b <= '9'; ++b) c[b] |= kLetterOrDigit;
  for (int b = 'A'; b <= 'Z'; ++b) c[b] |= kLetterOrDigit;
  for (int b = 'a'; b <= 'z'; ++b) c[b] |= kLetterOrDigit;
  return c;
}

constexpr std::array<std::uint8_t, 256> kClass = makeClasses();

bool isLetterOrDigit(char c) { return kClass[static_cast<unsigned char>(c)] & kLetterOrDigit; }
bool isPlainText(char c) { return kClass[static_cast<unsigned char>(c)] & kPlainText; }

// A cell in its commonest form at the start of `in`:
//   <c ATTRIBUTES/>   or   <c ATTRIBUTES><v>TEXT</v></c>
// where ATTRIBUTES are r, s and t, each at most once, in any order, each
// written ` name="value"` with a value of ASCII letters and digits, and TEXT
// is printable ASCII but "<", "&" and "]". Returns the length of the cell,
// or 0 when it is not in this form (or not whole in `in`).
std::size_t matchCell(std::string_view in, SheetScanner::CellAttributes& attributes, bool& hasValue,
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

bool startsWithXml(std::string_view name) {
  return name.size() >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' &&
         (name[2] | 0x20) == 'l';
}

// An ASCII name of letters and digits, starting with a letter, at `in[i]`;
// `i` is moved past it. False when there is none.
bool skipName(std::string_view in, std::size_t& i) {
  if (i >= in.size() || !isLetterOrDigit(in[i]) || (in[i] >= '0' && in[i] <= '9')) return false;
  while (i < in.size() && isLetterOrDigit(in[i])) ++i;
  return true;
}

}  // namespace

// A row's start tag in its commonest form: <row ATTRIBUTES>, where
// ATTRIBUTES are ` name="value"` or ` prefix:name="value"` with distinct
// names, a declared prefix other than xml..., and printable ASCII values
// without "<", "&" or quotes. The same event as its token, without the
// token. Returns false (nothing taken) when the tag ahead is not in this form
// or not whole at hand.
bool SheetScanner::fastRowStart(SheetCells::Event& event) {
  const std::string_view in = scanner_.ahead();
  if (in.size() < 6 || in[0] != '<' || in[1] != 'r' || in[2] != 'o' || in[3] != 'w' ||
      scanner_.defaultNamespace() != XmlNamespace::kMain) {
    return false;
  }
  struct RowAttributes {
    std::optional<std::string_view> r;
    std::optional<std::string_view> find(std::string_view local) const {
      return local == "r" ? r : std::nullopt;
    }
  } row;
  constexpr std::size_t kMaxAttributes = 8;
  std::string_view locals[kMaxAttributes];
  std::size_t count = 0;
  std::size_t i = 4;
  for (;;) {
    if (i >= in.size()) return false;
    if (in[i] == '>') {
      ++i;
      break;
    }
    if (in[i] != ' ' || count == kMaxAttributes) return false;
    std::size_t start = ++i;
    if (!skipName(in, i)) return false;
    std::string_view prefix;
    if (i < in.size() && in[i] == ':') {
      prefix = in.substr(start, i - start);
      start = ++i;
      if (!skipName(in, i)) return false;
    }
    const std::string_view local = in.substr(start, i - start);
    if (i + 1 >= in.size() || in[i] != '=' || in[i + 1] != '"') return false;
    start = i += 2;
    while (i < in.size() && isPlainText(in[i]) && in[i] != '"' && in[i] != '\'') ++i;
    if (i >= in.size() || in[i] != '"') return false;
    const std::string_view value = in.substr(start, i - start);
    ++i;
    if (prefix.empty() ? local == "xmlns" : startsWithXml(prefix) || !scanner_.declared(prefix)) {
      return false;
    }
    for (std::size_t j = 0; j < count; ++j) {
      if (locals[j] == local) return false;
    }
    locals[count++] = local;
    if (prefix.empty() && local == "r") row.r = value;
  }
  if (!scanner_.enter("row")) return false;
  scanner_.skip(i);
  event = sheet_.start(SheetCells::Tag::kRow, row);
  return true;
}

// A row's end tag </row> where the scanner has a row open: the same event as
// its token, without the token.
bool SheetScanner::fastRowEnd(SheetCells::Event& event) {
  const std::string_view in = scanner_.ahead();
  if (in.size() < 6 || in[1] != '/' || in.substr(0, 6) != "</row>" ||
      scanner_.innermost() != "row") {
    return false;
  }
  scanner_.skip(6);
  scanner_.leave();
  event = sheet_.end();
  return true;
}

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
  event = sheet_.simpleCell(attributes, hasValue, text);
  return true;
}

SheetScanner::Progress SheetScanner::run() {
  for (;;) {
    SheetCells::Event fast;
    if (fastCell(fast) || fastRowEnd(fast) || fastRowStart(fast)) {
      if (fast == SheetCells::Event::kRowReady) return Progress::kRowReady;
      if (fast == SheetCells::Event::kFailed) return Progress::kHandOver;
      continue;
    }
    const XmlScanner::Token& token = scanner_.next(sheet_.keepsText());
    SheetCells::Event event = SheetCells::Event::kNone;
    switch (token.kind) {
      case XmlScanner::Kind::kStart: {
        const Attributes attributes(token.attributes);
        if (!attributes.plain()) return Progress::kHandOver;
        event = sheet_.start(SheetCells::tagOf(token.ns == XmlNamespace::kMain, token.local),
                             attributes);
        break;
      }
      case XmlScanner::Kind::kEnd:
        event = sheet_.end();
        break;
      case XmlScanner::Kind::kText:
        event = sheet_.characters(token.text);
        break;
      case XmlScanner::Kind::kDone:
        // A part that is not a worksheet is refused as Expat's reading words it.
        return sheet_.sawWorksheet() ? Progress::kFinished : Progress::kHandOver;
      case XmlScanner::Kind::kUnsure:
        return Progress::kHandOver;
    }
    if (event == SheetCells::Event::kRowReady) return Progress::kRowReady;
    if (event == SheetCells::Event::kFailed) return Progress::kHandOver;
  }
}

}  // namespace tv
