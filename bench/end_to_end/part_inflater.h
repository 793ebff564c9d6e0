#pragma once

// Inflating a workbook's parts, shared by the floor and the peers: each part's
// raw deflate stream is read from the zip with libzip and inflated by zlib
// (no CRC check) into room its reader gives, so that the readers differ only
// in what they do with the bytes.

#include <zip.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tv::bench {

// The two parts every conversion reads whole, in the generated workbooks.
inline constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";
inline constexpr const char* kSharedStringsPart = "xl/sharedStrings.xml";

struct ZipDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscarder>;

// Opens `path` for reading; null when it cannot.
ZipArchive openArchive(const char* path);

// Where a part's inflated bytes go. The inflater calls start once, then
// room and filled in turns, then finish. An error text (non-empty) returned by
// any of them ends the inflating with that text.
class InflateTarget {
 public:
  virtual ~InflateTarget() = default;
  // `size` is the part's inflated size as the zip records it (a hint).
  virtual std::string start(std::uint64_t size) { return (void)size, std::string(); }
  // Room for the next inflated bytes, valid until filled; empty when the target
  // can take no more (the inflating then fails).
  virtual std::span<char> room() = 0;
  // The first `size` bytes of the last room now hold inflated bytes (size > 0).
  virtual std::string filled(std::size_t size) = 0;
  // The part's stream ended; every byte has been handed over.
  virtual std::string finish() { return {}; }
};

// Inflates part `name` of `archive` into `target`, reading 64 KiB of deflated
// bytes at a time. Returns an empty string on success, else what went wrong
// (no such part, not deflated, damaged stream, or the target's own error).
std::string inflatePart(zip_t* archive, const char* name, InflateTarget& target);

}  // namespace tv::bench
