#pragma once

// The national numbers met so far in the person walk, each with the row it
// was first met on: one 64-bit slot per number, so memory grows by a few
// bytes per person.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tv {

class SeenNumbers {
 public:
  // Largest number and row it holds: 11 digits, and the rows of a worksheet.
  static constexpr std::uint64_t kHighestNumber = 99'999'999'999;
  static constexpr std::uint32_t kHighestRow = (1u << 27) - 1;

  // Remembers that `row` holds `number`. Returns the row that held it first
  // when it was met before (that row stays remembered), else std::nullopt.
  // REQUIRES: number <= kHighestNumber; 1 <= row <= kHighestRow.
  std::optional<std::uint32_t> add(std::uint64_t number, std::uint32_t row);

  // The row remembered for `number`, or std::nullopt when it was never added.
  std::optional<std::uint32_t> find(std::uint64_t number) const;

 private:
  void grow();

  struct Free {
    void operator()(std::uint64_t* slots) const { std::free(slots); }
  };

  // Open addressing: 0 marks a free slot, else row << kRowShift | number.
  // Zeroed by the system as its pages are first touched, so a table far
  // larger than its numbers costs only the pages they fall in.
  std::unique_ptr<std::uint64_t[], Free> slots_;
  std::size_t size_ = 0;  // slots, a power of two
  std::size_t used_ = 0;
};

}  // namespace tv
