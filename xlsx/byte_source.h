#pragma once

// Where the XML parsers' bytes come from: a part of a workbook, inflated as
// it is read (PartReader), or a plain file (PlainFile).

#include <cstddef>
#include <string>

#include "base/result.h"

namespace tv {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // What errors name as their place: the part's name, the file's.
  virtual const std::string& name() const = 0;
  // Reads up to `size` bytes into `buffer`; 0 at the end. Errors: the
  // source's own (kIo, kDamaged, kLimit).
  virtual Result<std::size_t> read(char* buffer, std::size_t size) = 0;
};

}  // namespace tv
