#include <cstring>
#include <vector>

#include "bench/end_to_end/part_inflater.h"
#include "bench/end_to_end/peers.h"

namespace tv::bench {
namespace {

constexpr std::size_t kBuffer = std::size_t{256} << 10;
constexpr std::size_t kMinRoom = std::size_t{64} << 10;

// Whether the bytes from `p` to `end` start with `s`.
bool at(const char* p, const char* end, std::string_view s) {
  return static_cast<std::size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

const char* find(const char* p, const char* end, char c) {
  return static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(end - p)));
}

// The first `s` from `p` on, or null. memchr for its first byte, then a
// comparison: quicker than memmem on tags this short and this close.
const char* find(const char* p, const char* end, std::string_view s) {
  for (; (p = find(p, end, s.front())) != nullptr; ++p) {
    if (at(p, end, s)) return p;
  }
  return nullptr;
}

// A part scanned a record at a time as it is inflated: the bytes not yet
// consumed are handed to scanRecords, and what it leaves (an unfinished
// record) waits, moved to the buffer's start, for the bytes that follow.
class RecordScan : public InflateTarget {
 public:
  explicit RecordScan(const char* name) : name_(name), bytes_(kBuffer) {}

  std::span<char> room() final {
    if (bytes_.size() - used_ < kMinRoom) bytes_.resize(bytes_.size() * 2);
    return {bytes_.data() + used_, bytes_.size() - used_};
  }
  std::string filled(std::size_t size) final {
    used_ += size;
    return scan(false);
  }
  std::string finish() final { return scan(true); }

 protected:
  // Scans the whole records at the start of [begin, end) and returns where the
  // first one not whole starts (`end` when `last`: the part ends there). An
  // error text goes to `error`.
  virtual const char* scanRecords(const char* begin, const char* end, bool last,
                                  std::string& error) = 0;

  // The error for a record of another shape than the generated workbook's.
  std::string notTheShape(const char* what) const {
    return std::string(name_) + ": a " + what + " not of the generated workbook's shape";
  }

 private:
  std::string scan(bool last) {
    std::string error;
    const char* begin = bytes_.data();
    const char* rest = scanRecords(begin, begin + used_, last, error);
    if (!error.empty()) return error;
    const std::size_t consumed = static_cast<std::size_t>(rest - begin);
    std::memmove(bytes_.data(), rest, used_ - consumed);
    used_ -= consumed;
    return {};
  }

  const char* name_;
  std::vector<char> bytes_;
  std::size_t used_ = 0;
};

// Where to go on when no record starts in [p, end): keeps the last bytes
// that could begin the opening tag `open`.
const char* afterNoRecord(const char* p, const char* end, bool last, std::string_view open) {
  if (last || static_cast<std::size_t>(end - p) < open.size()) return last ? end : p;
  return end - (open.size() - 1);
}

// <si><t>TEXT</t></si>
class TextsScan final : public RecordScan {
 public:
  explicit TextsScan(SharedTexts& texts) : RecordScan(kSharedStringsPart), texts_(texts) {}

 private:
  const char* scanRecords(const char* p, const char* end, bool last, std::string& error) override {
    for (;;) {
      const char* si = find(p, end, "<si>");
      if (si == nullptr) return afterNoRecord(p, end, last, "<si>");
      const char* close = find(si, end, "</si>");
      if (close == nullptr) {
        if (last) error = notTheShape("string");
        return si;
      }
      const char* text = si + 7;
      const char* textEnd = at(si, close, "<si><t>") ? find(text, close, '<') : nullptr;
      if (textEnd == nullptr || textEnd + 4 != close || !at(textEnd, close, "</t>")) {
        error = notTheShape("string");
        return si;
      }
      texts_.begin();
      texts_.append(std::string_view(text, static_cast<std::size_t>(textEnd - text)));
      p = close + 5;
    }
  }

  SharedTexts& texts_;
};

// <row r="6" ...><c r="A6" t="s"><v>12</v></c>...</row>, and cells <c r=".." s="2"/>.
class SheetScan final : public RecordScan {
 public:
  explicit SheetScan(PersonWalk& walk) : RecordScan(kSheetPart), walk_(walk) {}

 private:
  const char* scanRecords(const char* p, const char* end, bool last, std::string& error) override {
    for (;;) {
      const char* row = find(p, end, "<row ");
      if (row == nullptr) return afterNoRecord(p, end, last, "<row ");
      const char* close = find(row, end, "</row>");
      if (close == nullptr) {
        if (last) error = notTheShape("row");
        return row;
      }
      if (!scanRow(row, close)) {
        error = notTheShape("row");
        return row;
      }
      p = close + 6;
    }
  }

  // The row from `row` to its end tag at `close`; false if not of the shape.
  bool scanRow(const char* row, const char* close) {
    if (!at(row, close, "<row r=\"")) return false;
    const char* r = row + 8;
    const char* rEnd = find(r, close, '"');
    const char* tagEnd = find(row, close, '>');
    if (rEnd == nullptr || tagEnd == nullptr || tagEnd[-1] == '/' ||
        !walk_.startRow(std::string_view(r, static_cast<std::size_t>(rEnd - r)))) {
      return false;
    }
    for (const char* c = tagEnd + 1; c < close;) {
      if (!at(c, close, "<c r=\"")) return false;
      const char* ref = c + 6;
      const char* refEnd = find(ref, close, '"');
      const char* cEnd = find(c, close, '>');
      if (refEnd == nullptr || cEnd == nullptr) return false;
      const std::string_view reference(ref, static_cast<std::size_t>(refEnd - ref));
      if (cEnd[-1] == '/') {  // a cell with a format only
        if (!walk_.cell(reference, false, {})) return false;
        c = cEnd + 1;
        continue;
      }
      const bool shared = cEnd - 6 > c && std::memcmp(cEnd - 6, " t=\"s\"", 6) == 0;
      const char* value = cEnd + 4;
      const char* valueEnd = at(cEnd + 1, close, "<v>") ? find(value, close, '<') : nullptr;
      if (valueEnd == nullptr || !at(valueEnd, close, "</v></c>") ||
          !walk_.cell(reference, shared,
                      std::string_view(value, static_cast<std::size_t>(valueEnd - value)))) {
        return false;
      }
      c = valueEnd + 8;
    }
    walk_.endRow();
    return true;
  }

  PersonWalk& walk_;
};

std::string readTexts(zip_t* archive, SharedTexts& texts) {
  TextsScan scan(texts);
  return inflatePart(archive, kSharedStringsPart, scan);
}

std::string walkSheet(zip_t* archive, PersonWalk& walk) {
  SheetScan scan(walk);
  return inflatePart(archive, kSheetPart, scan);
}

}  // namespace

const Peer kHandScanPeer = {"hand-scan", readTexts, walkSheet};

}  // namespace tv::bench
