#include "conversion/document_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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
std::string laidOutHere(int count) {
  StringSink sink;
  DeclarationDocument document(sink);
  document.start();
  for (int i = 0; i < count; ++i) document.appendForm(kStamp, header(), person(i));
  document.renderDocument();
  return sink.text;
}

TEST(DocumentWriter, LaysOutEveryFormInTurnWithOrWithoutItsHelper) {
  constexpr int kBatch = static_cast<int>(DocumentWriter::kBatchSize);
  constexpr int kQueue = static_cast<int>(DocumentWriter::kBatches) * kBatch;
  for (int count : {0, 3, kBatch - 1, kBatch, kBatch + 1, 3 * kQueue + 7}) {
    SCOPED_TRACE(count);
    const HeaderFields fields = header();
    StringSink sink;
    DeclarationDocument document(sink);
    document.start();
    {
      DocumentWriter writer(document, kStamp, fields);
      for (int i = 0; i < count; ++i) writer.add(person(i));
      writer.finish();
    }
    document.renderDocument();
    EXPECT_EQ(sink.text, laidOutHere(count));
  }
}

TEST(DocumentWriter, JoinsItsHelperWhenLeftUnfinished) {
  // As when an exception unwinds the run: the Forms laid out are the first
  // ones, whole, the rest is dropped, and the helper is gone.
  const HeaderFields fields = header();
  StringSink sink;
  DeclarationDocument document(sink);
  document.start();
  try {
    DocumentWriter writer(document, kStamp, fields);
    for (int i = 0; i < 20 * static_cast<int>(DocumentWriter::kBatchSize); ++i) {
      writer.add(person(i));
    }
    throw std::runtime_error("the walk failed");
  } catch (const std::runtime_error&) {
  }
  const std::string expected = laidOutHere(20 * static_cast<int>(DocumentWriter::kBatchSize));
  EXPECT_EQ(expected.substr(0, sink.text.size()), sink.text);
}

// A sink that refuses every write by throwing, as an allocation can.
class ThrowingSink final : public DocumentSink {
 public:
  void write(std::string_view) override { throw std::runtime_error("out of room"); }
};

TEST(DocumentWriter, WhatItsHelperThrowsIsThrownByFinish) {
  const HeaderFields fields = header();
  ThrowingSink sink;
  DeclarationDocument document(sink);
  document.start();
  DocumentWriter writer(document, kStamp, fields);
  for (int i = 0; i < 4000; ++i) writer.add(person(i));  // several MiB: the sink is written to
  EXPECT_THROW(writer.finish(), std::runtime_error);
}

}  // namespace
}  // namespace tv
