#include <algorithm>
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

// A part scanned a record (a row, a string) at a time as it is inflated: the
// bytes not yet consumed are handed to scanRecords, and what it leaves waits,
// moved to the buffer's start, for the bytes that follow. A record is read
// only once kMaxRecord bytes from its start are at hand (or the part has
// ended), so that a scan need not look for its end first: a longer record is
// not of the generated workbook's shape (its rows and strings are some 190
// and 30 bytes long).
class RecordScan : public InflateTarget {
 public:
  static constexpr std::size_t kMaxRecord = std::size_t{4} << 10;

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
  // Scans the records of [begin, end) that start before `limit` (each with
  // at least kMaxRecord bytes after its start unless limit == end, the part's
  // end) and returns where the bytes not consumed start: at least `limit`,
  // or `end` when limit == end. An error text goes to `error`.
  virtual const char* scanRecords(const char* begin, const char* limit, const char* end,
                                  std::string& error) = 0;

  // The error for a record of another shape than the generated workbook's.
  std::string notTheShape(const char* what) const {
    return std::string(name_) + ": a " + what + " not of the generated workbook's shape";
  }

 private:
  std::string scan(bool last) {
    const char* begin = bytes_.data();
    const char* end = begin + used_;
    const char* limit = last ? end : used_ > kMaxRecord ? end - kMaxRecord : begin;
    std::string error;
    const char* rest = scanRecords(begin, limit, end, error);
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

// The first record from `p` on (opening with `open`) that starts before
// `limit`, or null: then `rest` is where scanning goes on.
const char* nextRecord(const char* p, const char* limit, const char* end, std::string_view open,
                       const char*& rest) {
  const char* record = find(p, end, open);
  if (record != nullptr && record < limit) return record;
  rest = limit == end ? end : std::max(p, limit);
  return nullptr;
}

// <si><t>TEXT</t></si>
class TextsScan final : public RecordScan {
 public:
  explicit TextsScan(SharedTexts& texts) : RecordScan(kSharedStringsPart), texts_(texts) {}

 private:
  const char* scanRecords(const char* p, const char* limit, const char* end,
                          std::string& error) override {
    const char* rest = nullptr;
    while (const char* si = nextRecord(p, limit, end, "<si>", rest)) {
      const char* text = si + 7;
      const char* textEnd = at(si, end, "<si><t>") ? find(text, end, '<') : nullptr;
      if (textEnd == nullptr || !at(textEnd, end, "</t></si>")) {
        error = notTheShape("string");
        return si;
      }
      texts_.begin();
      texts_.append(std::string_view(text, static_cast<std::size_t>(textEnd - text)));
      p = textEnd + 9;
    }
    return rest;
  }

  SharedTexts& texts_;
};

// <row r="6" ...><c r="A6" t="s"><v>12</v></c>...</row>, and cells <c r=".." s="2"/>.
class SheetScan final : public RecordScan {
 public:
  explicit SheetScan(PersonWalk& walk) : RecordScan(kSheetPart), walk_(walk) {}

 private:
  const char* scanRecords(const char* p, const char* limit, const char* end,
                          std::string& error) override {
    const char* rest = nullptr;
    while (const char* row = nextRecord(p, limit, end, "<row ", rest)) {
      p = scanRow(row, end);
      if (p == nullptr) {
        error = notTheShape("row");
        return row;
      }
    }
    return rest;
  }

  // The row at `row`, whose bytes end by `end`: where its end tag ends, or
  // null if it is not of the shape (or not whole before `end`).
  const char* scanRow(const char* row, const char* end) {
    if (!at(row, end, "<row r=\"")) return nullptr;
    const char* r = row + 8;
    const char* rEnd = find(r, end, '"');
    const char* tagEnd = rEnd != nullptr ? find(rEnd, end, '>') : nullptr;
    if (tagEnd == nullptr || tagEnd[-1] == '/' ||
        !walk_.startRow(std::string_view(r, static_cast<std::size_t>(rEnd - r)))) {
      return nullptr;
    }
    const char* c = tagEnd + 1;
    while (!at(c, end, "</row>")) {
      if (!at(c, end, "<c r=\"")) return nullptr;
      const char* ref = c + 6;
      const char* refEnd = find(ref, end, '"');
      const char* cEnd = refEnd != nullptr ? find(refEnd, end, '>') : nullptr;
      if (cEnd == nullptr) return nullptr;
      const std::string_view reference(ref, static_cast<std::size_t>(refEnd - ref));
      if (cEnd[-1] == '/') {  // a cell with a format only
        if (!walk_.cell(reference, false, {})) return nullptr;
        c = cEnd + 1;
        continue;
      }
      const bool shared = std::memcmp(cEnd - 6, " t=\"s\"", 6) == 0;  // cEnd - 6 >= c
      const char* value = cEnd + 4;
      const char* valueEnd = at(cEnd + 1, end, "<v>") ? find(value, end, '<') : nullptr;
      if (valueEnd == nullptr || !at(valueEnd, end, "</v></c>") ||
          !walk_.cell(reference, shared,
                      std::string_view(value, static_cast<std::size_t>(valueEnd - value)))) {
        return nullptr;
      }
      c = valueEnd + 8;
    }
    walk_.endRow();
    return c + 6;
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
