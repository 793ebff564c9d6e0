#include "conversion/seen_numbers.h"

#include <cassert>
#include <new>

namespace tv {
namespace {

constexpr int kRowShift = 37;  // 2^37 > 99'999'999'999
constexpr std::uint64_t kNumberMask = (std::uint64_t{1} << kRowShift) - 1;
// 1 MiB of address space: room for some 114,000 numbers before the table
// first grows, while a short list of persons touches only a few pages.
constexpr std::size_t kFirstSize = std::size_t{1} << 17;

std::size_t slotOf(std::uint64_t number, std::size_t size) {
  // Fibonacci hashing; `size` is a power of two.
  return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

}  // namespace

std::optional<std::uint32_t> SeenNumbers::add(std::uint64_t number, std::uint32_t row) {
  assert(number <= kHighestNumber && row >= 1 && row <= kHighestRow);
  // Up to 7/8 full: linear probing stays a few cache lines long, and every
  // fresh page of a larger table costs a page fault.
  if ((used_ + 1) * 8 > size_ * 7) grow();
  for (std::size_t slot = slotOf(number, size_);; slot = (slot + 1) & (size_ - 1)) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) {
      slots_[slot] = std::uint64_t{row} << kRowShift | number;
      ++used_;
      return std::nullopt;
    }
    if ((held & kNumberMask) == number) return static_cast<std::uint32_t>(held >> kRowShift);
  }
}

std::optional<std::uint32_t> SeenNumbers::find(std::uint64_t number) const {
  if (size_ == 0) return std::nullopt;
  for (std::size_t slot = slotOf(number, size_);; slot = (slot + 1) & (size_ - 1)) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) return std::nullopt;
    if ((held & kNumberMask) == number) return static_cast<std::uint32_t>(held >> kRowShift);
  }
}

void SeenNumbers::grow() {
  const std::size_t size = size_ == 0 ? kFirstSize : size_ * 2;
  // calloc, not a value-initialised array: pages no number falls in are never touched.
  std::unique_ptr<std::uint64_t[], Free> slots(
      static_cast<std::uint64_t*>(std::calloc(size, sizeof(std::uint64_t))));
  if (!slots) throw std::bad_alloc();
  for (std::size_t i = 0; i < size_; ++i) {
    const std::uint64_t held = slots_[i];
    if (held == 0) continue;
    std::size_t slot = slotOf(held & kNumberMask, size);
    while (slots[slot] != 0) slot = (slot + 1) & (size - 1);
    slots[slot] = held;
  }
  slots_ = std::move(slots);
  size_ = size;
}

}  // namespace tv
