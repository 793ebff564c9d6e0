/*
 * Moves persons from the calling thread to one helper through a ring of batches, so that Forms are
 * laid out beside the walk yet in its order. mutex_ guards next_, count_, ending_ and abandoned_;
 * the batches are filled and laid out without it, since each slot belongs to one side at a time.
 */
#include "conversion/document_writer.h"

#include <exception>
#include <system_error>
#include <utility>

namespace tv {

DocumentWriter::DocumentWriter(DeclarationDocument& document, const RunStamp& stamp,
                               const HeaderFields& header)
    : document_(document), stamp_(stamp), header_(header) {
  batch_.reserve(kBatchSize);
}

DocumentWriter::~DocumentWriter() {
  if (!helper_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  batchWaiting_.notify_one();
  helper_.join();
}

void DocumentWriter::add(PersonRow&& person) {
  batch_.push_back(std::move(person));
  if (batch_.size() == kBatchSize) handOver();
}

void DocumentWriter::handOver() {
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
    // With next_ 3 and count_ 2 the free slot is (3 + 2) % 4 = 1. The swap brings back that slot's
    // emptied vector, room included.
    std::swap(slots_[(next_ + count_) % kBatches], batch_);
    ++count_;
  }
  batchWaiting_.notify_one();
  batch_.reserve(kBatchSize);
}

void DocumentWriter::finish() {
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

void DocumentWriter::layOut(std::vector<PersonRow>& batch) {
  for (const PersonRow& person : batch) document_.appendForm(stamp_, header_, person);
  batch.clear();
}

void DocumentWriter::run() {
  for (;;) {
    std::vector<PersonRow>* batch;
    {
      std::unique_lock lock(mutex_);
      batchWaiting_.wait(lock, [&] { return count_ > 0 || ending_ || abandoned_; });
      // After ending_ the loop goes on until count_ is 0; abandoned_ leaves waiting batches where
      // they are.
      if (abandoned_ || count_ == 0) return;
      batch = &slots_[next_];  // the helper's alone until it is given back
    }
    // After a failure batches are still taken and emptied; otherwise a walk waiting for a free
    // slot would wait for ever.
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
