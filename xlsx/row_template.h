#pragma once

// A row of the worksheet as its bytes, to recognise the rows that repeat it
// but for their row number. Below a list, a sheet often holds many rows
// alike: cells that carry only a format, down to the millionth row. Each
// such row is passed over by comparing its bytes with the template's
// instead of reading its elements (sheet_scanner.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class RowTemplate {
 public:
  bool empty() const { return bytes_.empty(); }
  void clear() {
    bytes_.clear();
    holes_.clear();
    expected_.clear();
    expectedHoles_.clear();
  }

  // Makes `bytes` the template: a row element, possibly after character
  // data, whose number is written, in decimal without leading zeros, at each
  // of `holes` (offsets into `bytes`, ascending): in the row's reference
  // first, then in its cells'. False, and the template empty, when the
  // number does not stand there so.
  bool assign(std::string_view bytes, std::span<const std::size_t> holes);

  enum class Match {
    kNo,    // `ahead` does not start with a row like the template
    kMore,  // it may: more bytes are needed to say
    kRow,   // it does
  };
  // Whether `ahead` starts with the template's bytes, the row number in the
  // holes left aside, where one number stands in every hole: decimal digits,
  // without leading zeros, at most seven of them. On kRow, `length` is the
  // bytes of the row and `number` its number.
  Match match(std::string_view ahead, std::size_t& length, std::uint32_t& number);

 private:
  // The template with `number` in its holes.
  void expect(std::uint32_t number);
  void expectNext();
  Match matchAnyNumber(std::string_view ahead, std::size_t& length, std::uint32_t& number) const;

  std::string bytes_;
  std::vector<std::size_t> holes_;  // where the number stands in bytes_
  std::size_t numberLength_ = 0;    // its digits in bytes_
  // The row expected next, the one after the last matched: rows come one
  // after another, and that row is matched whole at once.
  std::string expected_;
  std::vector<std::size_t> expectedHoles_;  // where its number stands
  std::uint32_t expectedNumber_ = 0;
  std::size_t expectedLength_ = 0;  // its digits
};

}  // namespace tv
