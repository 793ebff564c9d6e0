#include "conversion/document_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

using testing::text;
using testing::whole;

const RunStamp kStamp{2024, 9, 3, 8, 5, 9, 42};

HeaderFields header() {
  return {whole("123456789"), "2024-09-01", "2024-09-30", "INST42", whole("7"), "R", "SENDER"};
}

// Person `i`: a national number and a nature of its own.
PersonRow person(int i) {
  return PersonRow{static_cast<std::uint32_t>(6 + i), text(std::to_string(85'073'000'000 + i)),
                   Empty{}, Empty{}, text(i % 3 == 0 ? "Bediende" : "Arbeider")};
}

// The document of persons 0 to count - 1, laid out on this thread alone.
std::string laidOutHere(int count, const HeaderFields& fields = header()) {
  StringSink sink;
  DeclarationDocument document(sink);
  document.start();
  for (int i = 0; i < count; ++i) document.appendForm(kStamp, fields, person(i));
  document.renderDocument();
  return sink.text;
}

TEST(DocumentWriter, LaysOutEveryFormInTurnWithOrWithoutItsHelper) {
  constexpr int kBatch = static_cast<int>(FormLayout::kBatchSize);
  constexpr int kQueue = static_cast<int>(FormLayout::kBatches) * kBatch;
  for (int count : {0, 3, kBatch - 1, kBatch, kBatch + 1, 3 * kQueue + 7}) {
    SCOPED_TRACE(count);
    DocumentWriter<StringSink> writer(std::make_unique<StringSink>(), kStamp, header());
    for (int i = 0; i < count; ++i) writer.add(person(i));
    const std::unique_ptr<StringSink> sink = std::move(writer).finish();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->text, laidOutHere(count));
  }
}

// The writes a sink was given, kept where the test reads them once the sink
// has gone with its writer. Each write may be made to wait on the first one
// (holdFirstWrite) until the test lets it go on.
class Writes {
 public:
  void holdFirstWrite() { holding_ = true; }

  void take(std::string_view bytes) {
    std::unique_lock lock(mutex_);
    writes_.emplace_back(bytes);
    if (!holding_ || writes_.size() != 1) return;
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_; });
  }

  // Waits until the first write has come.
  void awaitFirst() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !writes_.empty(); });
  }

  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

  std::vector<std::string> all() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> writes_;
  bool holding_ = false;  // set before any write
  bool released_ = false;
};

class RecordingSink final : public DocumentSink {
 public:
  explicit RecordingSink(Writes& writes) : writes_(writes) {}
  void write(std::string_view bytes) override { writes_.take(bytes); }

 private:
  Writes& writes_;
};

TEST(DocumentWriter, JoinsItsHelperWhenLeftUnfinished) {
  // As when an exception unwinds the run: the Forms laid out are the first
  // ones, whole, the rest is dropped, and the helper is gone.
  constexpr int kCount = 20 * static_cast<int>(FormLayout::kBatchSize);
  Writes writes;
  try {
    DocumentWriter<RecordingSink> writer(std::make_unique<RecordingSink>(writes), kStamp, header());
    for (int i = 0; i < kCount; ++i) writer.add(person(i));
    throw std::runtime_error("the walk failed");
  } catch (const std::runtime_error&) {
  }
  std::string written;
  for (const std::string& block : writes.all()) written += block;
  EXPECT_EQ(laidOutHere(kCount).substr(0, written.size()), written);
}

TEST(DocumentWriter, AbandonedItLaysOutNoFurtherBatch) {
  // Every person's Form has the same length, so the first block the
  // document hands its sink comes in a known batch. A long reference makes
  // the Forms so long that the batches waiting fill more blocks, while the
  // batch in hand cannot fill one after the first.
  HeaderFields fields = header();
  fields.referentie = std::string(2500, 'R');
  const PersonRow same = person(1);
  constexpr std::size_t kBatch = FormLayout::kBatchSize;
  const std::size_t head = laidOutHere(0, fields).size() - std::string_view("</Dimona>").size();
  const std::size_t formSize =
      laidOutHere(2, fields).size() - laidOutHere(1, fields).size();  // person 1's
  const std::size_t block = std::size_t{1} << 20;                     // as the document writes
  ASSERT_LT(kBatch * formSize, block);
  ASSERT_GT((FormLayout::kBatches - 1) * kBatch * formSize, block);
  const std::size_t firstBlockForm = (block - head + formSize - 1) / formSize;  // counted from 1
  const std::size_t firstBlockBatch = (firstBlockForm + kBatch - 1) / kBatch;

  Writes writes;
  writes.holdFirstWrite();
  {
    DocumentWriter<RecordingSink> writer(std::make_unique<RecordingSink>(writes), kStamp, fields);
    // The helper waits in the first block's write while the queue fills:
    // the batch in hand and the others waiting.
    const std::size_t handedOver = firstBlockBatch + FormLayout::kBatches - 1;
    for (std::size_t i = 0; i < handedOver * kBatch; ++i) writer.add(PersonRow(same));
    writes.awaitFirst();
    writer.abandon();
    writes.release();
    for (std::size_t i = 0; i < 20 * kBatch; ++i) writer.add(PersonRow(same));
  }
  EXPECT_EQ(writes.all().size(), 1u);
}

// A sink that refuses every write by throwing, as an allocation can.
class ThrowingSink final : public DocumentSink {
 public:
  void write(std::string_view) override { throw std::runtime_error("out of room"); }
};

TEST(DocumentWriter, WhatItsHelperThrowsIsThrownByFinish) {
  DocumentWriter<ThrowingSink> writer(std::make_unique<ThrowingSink>(), kStamp, header());
  for (int i = 0; i < 4000; ++i) writer.add(person(i));  // several MiB: the sink is written to
  EXPECT_THROW(std::move(writer).finish(), std::runtime_error);
}

}  // namespace
}  // namespace tv
