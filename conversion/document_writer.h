#pragma once

// The data file's Forms laid out and written on one helper thread, while the
// person walk goes on: the walk hands over persons in batches through a
// bounded queue, and the helper lays each out in the document, which writes
// its blocks and starts putting them on the disk. A short list of persons is
// laid out by finish() alone, without a helper.
//
// The writer owns what it writes into: the sink, the document over it and the
// helper; std::move(writer).finish() joins the helper and hands the sink back
// with the whole document in it.

#include <array>
#include <concepts>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "conversion/declaration_document.h"
#include "conversion/header_fields.h"
#include "conversion/person_rows.h"
#include "conversion/run_stamp.h"

namespace tv {

// The helper and its queue, over a document that DocumentWriter owns.
class FormLayout {
 public:
  // Persons handed over at a time, and batches waiting at most.
  static constexpr std::size_t kBatchSize = 256;
  static constexpr std::size_t kBatches = 4;

  // REQUIRES: `document` outlives this object and has started before the
  // first add(); no one else touches `document` or its sink until finish()
  // has returned or this object is gone.
  FormLayout(DeclarationDocument& document, RunStamp stamp, HeaderFields header);
  FormLayout(const FormLayout&) = delete;
  FormLayout& operator=(const FormLayout&) = delete;
  // Drops the persons still waiting, and joins the helper: on every path, an
  // exception's included, no thread outlives this object.
  ~FormLayout();

  // The person's Form, after those of the persons before. The helper starts
  // with the first full batch; until then, and where no thread can be
  // started, persons wait here. Waits while kBatches batches wait. Once
  // abandoned, the person is dropped.
  void add(PersonRow&& person);

  // Nothing more is laid out: the helper stops before its next batch, the
  // batches waiting and every person added from now on are dropped, and no
  // further block reaches the sink but the one the batch in hand may fill.
  // Called on the thread that adds; again, it does nothing.
  void abandon();

  // Every Form laid out in the document, the helper joined. What the helper
  // threw in laying out (out of memory) is thrown here. REQUIRES: called
  // once, never abandoned, and add() never after.
  void finish();

 private:
  void handOver();
  void layOut(std::vector<PersonRow>& batch);
  void run();

  DeclarationDocument& document_;
  const RunStamp stamp_;
  const HeaderFields header_;
  std::vector<PersonRow> batch_;  // filling
  bool inPlace_ = false;          // no helper could be started: laid out here
  bool stopped_ = false;          // abandoned: the adding thread's own

  std::mutex mutex_;
  std::condition_variable batchWaiting_;  // a batch, the end or the abandonment came
  std::condition_variable slotFree_;      // the helper is done with a batch
  // The batches in turn: those handed over, from next_ on, count_ of them;
  // the others empty, each keeping its room for the walk.
  std::array<std::vector<PersonRow>, kBatches> slots_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  bool ending_ = false;         // no more batches come: lay out the rest, then stop
  bool abandoned_ = false;      // stop at once: the rest is dropped
  std::exception_ptr failure_;  // the helper's alone until it is joined
  std::thread helper_;          // started with the first full batch
};

// The document written into a sink of type `Sink` (a TemporaryFile in the
// run, a StringSink in tests), with the Forms laid out by a FormLayout.
template <std::derived_from<DocumentSink> Sink>
class DocumentWriter {
 public:
  static constexpr std::size_t kBatchSize = FormLayout::kBatchSize;
  static constexpr std::size_t kBatches = FormLayout::kBatches;

  // Starts the document in `sink`, which is this object's until finish()
  // hands it back; `stamp` and `header` fill every Form. REQUIRES: `sink`.
  DocumentWriter(std::unique_ptr<Sink> sink, const RunStamp& stamp, HeaderFields header)
      : sink_(std::move(sink)), document_(*sink_), forms_(document_, stamp, std::move(header)) {
    document_.start();
  }

  // The person's Form, after those of the persons before (FormLayout::add).
  void add(PersonRow&& person) { forms_.add(std::move(person)); }

  // Nothing more is laid out; the sink's content will not be used
  // (FormLayout::abandon). Called on the thread that adds.
  void abandon() { forms_.abandon(); }

  // Every Form laid out and the document ended, the helper joined: the sink,
  // holding the whole document. What the helper threw in laying out (out of
  // memory) is thrown here, and the sink goes with this object. REQUIRES:
  // never abandoned; add() never after.
  std::unique_ptr<Sink> finish() && {
    forms_.finish();
    document_.renderDocument();
    return std::move(sink_);
  }

 private:
  // Made in this order, and gone in the reverse one: the helper is joined
  // before the document goes, and the document before its sink.
  std::unique_ptr<Sink> sink_;
  DeclarationDocument document_;
  FormLayout forms_;
};

}  // namespace tv
