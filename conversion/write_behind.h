#pragma once

// Writing a file on a helper thread, while the thread that makes its bytes
// goes on: the one producer hands over full blocks, the helper writes them in
// order and has the system start putting each on the disk at once. At most
// kBlocks blocks wait at a time.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/result.h"
#include "conversion/platform/output_file.h"

namespace tv {

class WriteBehind {
 public:
  static constexpr std::size_t kBlocks = 4;

  // Starts the helper thread, which writes to `file`. REQUIRES: nothing has
  // been written to `file` yet; it outlives this object and is touched by no
  // one else until finish() has returned or this object is gone. Throws
  // std::system_error when no thread can be started.
  explicit WriteBehind(OutputFile& file);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  // Drops what is still waiting, and joins the helper: on every path, an
  // exception's included, no thread outlives the writer.
  ~WriteBehind();

  // Hands `block` over to be written after the blocks before it, and gives
  // back in `block` an empty one to fill next. Waits while kBlocks blocks
  // are waiting. After a write has failed, blocks are dropped without waiting.
  void push(std::string& block);

  // Waits until every block handed over is written, and joins the helper.
  // Returns the first write's failure. REQUIRES: called once, and push()
  // never after.
  Status finish();

 private:
  void run();

  OutputFile& file_;
  std::mutex mutex_;
  std::condition_variable blockWaiting_;  // a block, the end or the abandonment came
  std::condition_variable slotFree_;      // the helper is done with a block
  // The blocks in turn: those handed over, from next_ on, count_ of them;
  // the others empty, each keeping its room for the producer.
  std::array<std::string, kBlocks> slots_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  bool ending_ = false;     // no more blocks come: write the rest, then stop
  bool abandoned_ = false;  // stop at once: the rest is dropped
  std::optional<Error> failure_;
  std::thread helper_;  // last: started once everything above is ready
};

}  // namespace tv
