#pragma once

// The data file's Forms laid out and written on one helper thread, while the
// person walk goes on: the walk hands over persons in batches through a
// bounded queue, and the helper lays each out in the document, which writes
// its blocks and starts putting them on the disk. A short list of persons is
// laid out by finish() alone, without a helper.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "conversion/declaration_document.h"
#include "conversion/header_fields.h"
#include "conversion/person_rows.h"
#include "conversion/run_stamp.h"

namespace tv {

class DocumentWriter {
 public:
  // Persons handed over at a time, and batches waiting at most.
  static constexpr std::size_t kBatchSize = 256;
  static constexpr std::size_t kBatches = 4;

  // REQUIRES: `document` has started, and it, `stamp` and `header` outlive
  // this object; no one else touches `document` or its sink until finish()
  // has returned or this object is gone.
  DocumentWriter(DeclarationDocument& document, const RunStamp& stamp, const HeaderFields& header);
  DocumentWriter(const DocumentWriter&) = delete;
  DocumentWriter& operator=(const DocumentWriter&) = delete;
  // Drops the persons still waiting, and joins the helper: on every path, an
  // exception's included, no thread outlives the writer.
  ~DocumentWriter();

  // The person's Form, after those of the persons before. The helper starts
  // with the first full batch; until then, and where no thread can be
  // started, persons wait here. Waits while kBatches batches wait.
  void add(PersonRow&& person);

  // Every Form laid out in the document, the helper joined. What the helper
  // threw in laying out (out of memory) is thrown here. REQUIRES: called
  // once, and add() never after.
  void finish();

 private:
  void handOver();
  void layOut(std::vector<PersonRow>& batch);
  void run();

  DeclarationDocument& document_;
  const RunStamp& stamp_;
  const HeaderFields& header_;
  std::vector<PersonRow> batch_;  // filling
  bool inPlace_ = false;          // no helper could be started: laid out here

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

}  // namespace tv
