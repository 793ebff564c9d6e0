/*
 * Passes blocks from one producer to a helper thread through a ring of strings guarded by one
 * mutex. push() swaps a full block in behind the waiting ones, and run() writes the slot at next_
 * without holding the lock, then frees it. finish() lets the ring drain before joining, while the
 * destructor cuts the loop short.
 */
#include "conversion/write_behind.h"

#include <exception>
#include <utility>

namespace tv {

WriteBehind::WriteBehind(OutputFile& file) : file_(file), helper_([this] { run(); }) {}

WriteBehind::~WriteBehind() {
  if (!helper_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  blockWaiting_.notify_one();
  helper_.join();
}

void WriteBehind::push(std::string& block) {
  const std::size_t room = block.capacity();
  {
    std::unique_lock lock(mutex_);
    slotFree_.wait(lock, [&] { return count_ < kBlocks; });
    // With next_ 3 and count_ 2 the free slot is (3 + 2) % 4 = 1; the swap hands its emptied
    // string back to the producer.
    std::swap(slots_[(next_ + count_) % kBlocks], block);
    ++count_;
  }
  blockWaiting_.notify_one();
  block.clear();
  block.reserve(room);
}

Status WriteBehind::finish() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  blockWaiting_.notify_one();
  helper_.join();
  // Read without the lock, since the join has ended the helper.
  if (failure_) return *failure_;
  return {};
}

void WriteBehind::run() {
  std::uint64_t offset = 0;  // where the next block goes, from where the file stood
  for (;;) {
    std::string* block;
    bool failed;
    {
      std::unique_lock lock(mutex_);
      blockWaiting_.wait(lock, [&] { return count_ > 0 || ending_ || abandoned_; });
      if (abandoned_ || count_ == 0) return;
      block = &slots_[next_];  // the helper's alone until it is given back
      failed = failure_.has_value();
    }
    if (!failed) {
      std::optional<Error> failure;
      try {
        Status written = file_.write(*block);
        if (written.ok()) {
          file_.startWriteBack(offset, block->size());
          offset += block->size();
        } else {
          failure = std::move(written).error();
        }
      } catch (const std::exception& e) {  // out of memory for a failure's words
        failure = Error{Error::Kind::kIo, e.what(), {}};
      }
      if (failure) {
        std::lock_guard lock(mutex_);
        failure_ = std::move(failure);
      }
    }
    block->clear();
    {
      std::lock_guard lock(mutex_);
      // The slot counts as taken until here, so push() cannot reach it during the unlocked write.
      next_ = (next_ + 1) % kBlocks;
      --count_;
    }
    slotFree_.notify_one();
  }
}

}  // namespace tv
