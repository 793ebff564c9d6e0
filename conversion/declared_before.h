#pragma once

// The persons that data files already lying in the workbook's folder declare
// for the same employer and an overlapping period: Dimona refuses a second
// declaration of them. Those files are untrusted input, read with the limits
// a workbook's parts are read with.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "conversion/header_fields.h"
#include "conversion/seen_numbers.h"

namespace tv {

// An earlier data file that could not be read, and why.
struct UnreadFile {
  std::string name;  // its bare name
  Error::Kind why;   // kIo: it cannot be opened; kLimit: too large; else damaged or
                     // no declaration
};

class DeclaredBefore {
 public:
  // The name of the first earlier file, in name order, that declares
  // national number `number`; std::nullopt when none does.
  std::optional<std::string_view> fileDeclaring(std::uint64_t number) const;

  // The earlier files that could not be read, in name order; they are
  // passed over.
  const std::vector<UnreadFile>& unread() const { return unread_; }
  // Whether the folder itself could not be listed: nothing was compared.
  bool folderUnread() const { return folderUnread_; }

 private:
  friend DeclaredBefore findDeclaredBefore(const std::filesystem::path&, const HeaderFields&,
                                           std::uint64_t);
  SeenNumbers numbers_;             // national number -> 1 + index in files_
  std::vector<std::string> files_;  // the files read, in name order
  std::vector<UnreadFile> unread_;
  bool folderUnread_ = false;
};

// Whether `name` is the name of a data file that a run for `header` could
// have written on any day, with any sequence number:
// "FI.DIMN.<IdVerzender>.<8 digits>.<sequence>.<Bestandstype>.1.1".
bool couldBeDataFileOf(std::string_view name, const HeaderFields& header);

// Reads every regular file in `folder` whose name couldBeDataFileOf `header`,
// each up to `maxSize` bytes, and keeps the national numbers of each Form
// that declares the employer of `header` (the same registration number) for a
// period that overlaps `header`'s (a Form without end date runs on for ever).
// A file that cannot be read whole, or whose root is not `Dimona`, counts
// for nothing and is listed as unread; so is the folder when it cannot be
// listed.
DeclaredBefore findDeclaredBefore(const std::filesystem::path& folder, const HeaderFields& header,
                                  std::uint64_t maxSize);

}  // namespace tv
