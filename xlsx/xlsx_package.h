#pragma once

// The zip container of a workbook: its parts by name, read as a byte stream
// with caps on the inflated size and on how far it outgrows the compressed
// bytes (zip bombs).

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/result.h"

namespace tv {

struct ZipDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// How far a part may inflate (ReaderOptions gives the run's figures).
struct InflateLimits {
  // The inflated bytes of the part in all.
  std::uint64_t maxSize;
  // Once more than `ratioFrom` bytes are inflated, the inflated bytes may be
  // at most `maxRatio` (at least 1) times the compressed bytes read so far.
  // Parts that inflate to no more are never refused for their ratio.
  std::uint64_t maxRatio;
  std::uint64_t ratioFrom;
};

// One part, inflated as it is read. Move-only. REQUIRES: the XlsxPackage it
// came from outlives it.
class PartReader {
 public:
  PartReader(PartReader&&) noexcept;
  PartReader& operator=(PartReader&&) noexcept;
  ~PartReader();

  const std::string& name() const { return name_; }
  // The inflated size the zip entry states (0 when it states none); a part
  // that does not keep to it is refused once read.
  std::uint64_t declaredSize() const { return declaredSize_.value_or(0); }

  // Reads up to `size` bytes into `buffer`; 0 at the end of the part, where
  // the CRC and the size have been checked. Errors: kDamaged (CRC or size
  // mismatch, bad compressed data, truncation), kLimit (the part inflates
  // beyond its limits).
  Result<std::size_t> read(char* buffer, std::size_t size);

 private:
  friend class XlsxPackage;
  struct Inflater;  // a deflated part's own inflating
  PartReader(zip_file_t* file, std::string name, const InflateLimits& limits,
             std::optional<std::uint64_t> declaredSize, std::optional<std::uint32_t> crc,
             bool deflated);
  Result<std::size_t> readStored(char* buffer, std::size_t size);
  Result<std::size_t> inflate(char* buffer, std::size_t size);
  Status checkWhole();
  Error damaged(std::string message) const;

  std::unique_ptr<zip_file_t, ZipFileClose> file_;
  std::unique_ptr<Inflater> inflater_;  // nullptr for a stored part
  std::string name_;
  InflateLimits limits_;
  std::optional<std::uint64_t> declaredSize_;  // as the entry states them
  std::optional<std::uint32_t> crc_;
  std::uint64_t inflated_ = 0;
  bool checked_ = false;  // the end of the part was checked
};

// An open workbook file. Move-only.
class XlsxPackage {
 public:
  // Errors: kIo (cannot open or read the file), kNotAWorkbook (not a zip),
  // kDamaged (an inconsistent zip).
  static Result<XlsxPackage> open(const std::filesystem::path& path);

  // Whether the part exists. `name` is a part name without the leading "/";
  // names compare case-insensitively.
  bool contains(std::string_view name) const;

  // Opens a part for reading, within `limits`. Errors: kNotAWorkbook (no such
  // part), kDamaged (cannot be opened: encrypted, compressed otherwise than
  // by deflate).
  Result<PartReader> openPart(std::string_view name, const InflateLimits& limits) const;

 private:
  explicit XlsxPackage(zip_t* zip);

  std::unique_ptr<zip_t, ZipDiscard> zip_;
  std::unordered_map<std::string, zip_uint64_t> entries_;  // lower-case name -> index
};

}  // namespace tv
