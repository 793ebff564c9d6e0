#include "conversion/seen_numbers.h"

#include <cassert>

namespace tv {
namespace {

constexpr int kRowShift = 37;  // 2^37 > 99'999'999'999
constexpr std::uint64_t kNumberMask = (std::uint64_t{1} << kRowShift) - 1;
constexpr std::size_t kFirstSize = 1024;

std::size_t slotOf(std::uint64_t number, std::size_t size) {
  // Fibonacci hashing; `size` is a power of two.
  return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

}  // namespace

std::optional<std::uint32_t> SeenNumbers::add(std::uint64_t number, std::uint32_t row) {
  assert(number <= kHighestNumber && row >= 1 && row <= kHighestRow);
  if ((used_ + 1) * 4 > slots_.size() * 3) grow();
  for (std::size_t slot = slotOf(number, slots_.size());; slot = (slot + 1) & (slots_.size() - 1)) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) {
      slots_[slot] = std::uint64_t{row} << kRowShift | number;
      ++used_;
      return std::nullopt;
    }
    if ((held & kNumberMask) == number) return static_cast<std::uint32_t>(held >> kRowShift);
  }
}

void SeenNumbers::grow() {
  std::vector<std::uint64_t> old(slots_.empty() ? kFirstSize : slots_.size() * 2);
  old.swap(slots_);
  for (std::uint64_t held : old) {
    if (held == 0) continue;
    std::size_t slot = slotOf(held & kNumberMask, slots_.size());
    while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = held;
  }
}

}  // namespace tv
