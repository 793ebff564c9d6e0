#pragma once

// What every peer of the end-to-end benchmark does with the XML it reads, so
// that their work is the same and their counts comparable: the shared
// strings' texts kept in order, then each person row's cells A to D found and
// their texts looked up (a shared string's by its index), counted.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv::bench {

// The shared strings' texts in order, in one block of bytes.
class SharedTexts {
 public:
  // Starts the next text, empty until appended to.
  void begin() { ends_.push_back(bytes_.size()); }
  // Appends `piece` to the text last begun. REQUIRES: begin() was called.
  void append(std::string_view piece) {
    bytes_ += piece;
    ends_.back() = bytes_.size();
  }
  std::size_t size() const { return ends_.size(); }
  // REQUIRES: i < size().
  std::string_view operator[](std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(from, ends_[i] - from);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

// What a peer saw: the person rows (from row 6 on, with a text in column A)
// and the bytes of their texts in columns A to D. Two peers that read the same
// workbook correctly report the same figures.
struct PersonCount {
  std::uint64_t persons = 0;
  std::uint64_t textBytes = 0;
};

// Walks a worksheet's rows as a reader reports them, in document order.
class PersonWalk {
 public:
  static constexpr std::uint32_t kFirstPersonRow = 6;

  explicit PersonWalk(const SharedTexts& texts) : texts_(texts) {}

  // A row starts. `r` is its r attribute; empty, the row after the last one.
  // Returns false when `r` is not a row number.
  bool startRow(std::string_view r) {
    std::uint32_t row = row_ + 1;
    if (!r.empty() && !parse(r, row)) return false;
    row_ = row;
    column_ = 0;
    personText_ = false;
    rowBytes_ = 0;
    return true;
  }

  // A cell of the row begun: `ref` is its r attribute (empty, the column after
  // the last one), `shared` whether its type is "s", `value` the text of its
  // <v>. Returns false when the reference or a shared index is bad.
  bool cell(std::string_view ref, bool shared, std::string_view value) {
    std::uint32_t column = column_ + 1;
    if (!ref.empty()) {
      // One to three letters (XFD, the last column, is 16384), then the row.
      column = 0;
      std::size_t i = 0;
      for (; i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        column = column * 26 + static_cast<std::uint32_t>(ref[i] - 'A' + 1);
      }
      if (i == 0 || i == ref.size() || ref[i] < '0' || ref[i] > '9') return false;
    }
    column_ = column;
    if (row_ < kFirstPersonRow || column > 4) return true;
    std::string_view text = value;
    if (shared) {
      std::size_t index = 0;
      if (!parse(value, index) || index >= texts_.size()) return false;
      text = texts_[index];
    }
    if (column == 1) personText_ = !text.empty();
    rowBytes_ += text.size();
    return true;
  }

  // The row begun ends.
  void endRow() {
    if (row_ < kFirstPersonRow || !personText_) return;
    ++count_.persons;
    count_.textBytes += rowBytes_;
  }

  PersonCount count() const { return count_; }

 private:
  template <typename Number>
  static bool parse(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
  }

  const SharedTexts& texts_;
  std::uint32_t row_ = 0;
  std::uint32_t column_ = 0;
  bool personText_ = false;
  std::uint64_t rowBytes_ = 0;
  PersonCount count_;
};

}  // namespace tv::bench
