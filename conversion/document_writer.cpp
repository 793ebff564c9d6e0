/*
 * Passes persons from the adding thread to one helper through a ring of batches and lays out their
 * Forms in the order they came. add fills a batch, handOver swaps it into a free slot, and run
 * works from next_ on and gives each slot back. The mutex guards the counters and flags; a slot's
 * contents belong to one side at a time.
 */
#include "conversion/document_writer.h"

#include <exception>
#include <system_error>
#include <utility>

namespace tv {

FormLayout::FormLayout(DeclarationDocument& document, RunStamp stamp, HeaderFields header)
    : document_(document), stamp_(stamp), header_(std::move(header)) {
  batch_.reserve(kBatchSize);
}

FormLayout::~FormLayout() {
  // Without this, the join could wait forever on a helper that is waiting for a batch.
  abandon();
  if (helper_.joinable()) helper_.join();
}

void FormLayout::add(PersonRow&& person) {
  if (stopped_) return;
  batch_.push_back(std::move(person));
  if (batch_.size() == kBatchSize) handOver();
}

void FormLayout::abandon() {
  if (stopped_) return;
  stopped_ = true;
  batch_.clear();
  if (!helper_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  batchWaiting_.notify_one();
}

void FormLayout::handOver() {
  if (!helper_.joinable() && !inPlace_) {
    try {
      helper_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      inPlace_ = true;
    }
  }
  if (inPlace_) {
    layOut(batch_);
    return;
  }
  {
    std::unique_lock lock(mutex_);
    slotFree_.wait(lock, [&] { return count_ < kBatches; });
    // With next_ 3 and count_ 2 the batch goes into slot 1; the swap brings back that slot's
    // emptied vector.
    std::swap(slots_[(next_ + count_) % kBatches], batch_);
    ++count_;
  }
  batchWaiting_.notify_one();
  batch_.reserve(kBatchSize);
}

void FormLayout::finish() {
  if (helper_.joinable()) {
    if (!batch_.empty()) handOver();
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    batchWaiting_.notify_one();
    helper_.join();
    if (failure_) std::rethrow_exception(failure_);
  } else {
    layOut(batch_);
  }
}

void FormLayout::layOut(std::vector<PersonRow>& batch) {
  for (const PersonRow& person : batch) document_.appendForm(stamp_, header_, person);
  batch.clear();
}

void FormLayout::run() {
  for (;;) {
    std::vector<PersonRow>* batch;
    {
      std::unique_lock lock(mutex_);
      batchWaiting_.wait(lock, [&] { return count_ > 0 || ending_ || abandoned_; });
      // A zero count here means ending_ is set and every batch is done.
      if (abandoned_ || count_ == 0) return;
      batch = &slots_[next_];  // the helper's alone until it is given back
    }
    // After a failure batches are still taken and emptied, so that handOver never waits for a slot
    // that will not come free.
    if (!failure_) {
      try {
        layOut(*batch);
      } catch (...) {  // out of memory: told on the walk's thread by finish()
        failure_ = std::current_exception();
      }
    }
    batch->clear();
    {
      std::lock_guard lock(mutex_);
      next_ = (next_ + 1) % kBatches;
      --count_;
    }
    slotFree_.notify_one();
  }
}

}  // namespace tv
