#pragma once

// Where the reading of row 2 and the person walk report what they find, as
// they find it, in sheet order.

#include "conversion/refusal.h"
#include "conversion/warning.h"

namespace tv {

class ProblemSink {
 public:
  virtual ~ProblemSink() = default;
  // A fout: nothing may be written.
  virtual void refuse(Refusal refusal) = 0;
  // A waarschuwing: the files are written, the user is told.
  virtual void warn(Warning warning) = 0;
};

}  // namespace tv
