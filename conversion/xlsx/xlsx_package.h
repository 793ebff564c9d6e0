#pragma once

// The zip container of a workbook: its parts by name, read as a byte stream
// with a cap on the inflated size.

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

// One part, inflated as it is read. Move-only. REQUIRES: the XlsxPackage it
// came from outlives it.
class PartReader {
 public:
  const std::string& name() const { return name_; }
  // The inflated size the zip entry states; the part may not keep to it.
  std::uint64_t declaredSize() const { return declaredSize_; }

  // Reads up to `size` bytes into `buffer`; 0 at the end of the part, where
  // the CRC has been checked. Errors: kDamaged (CRC mismatch, bad compressed
  // data, truncation), kLimit (the part inflates beyond its cap).
  Result<std::size_t> read(char* buffer, std::size_t size);

 private:
  friend class XlsxPackage;
  PartReader(zip_file_t* file, std::string name, std::uint64_t maxSize, std::uint64_t declaredSize);

  std::unique_ptr<zip_file_t, ZipFileClose> file_;
  std::string name_;
  std::uint64_t maxSize_;
  std::uint64_t declaredSize_;
  std::uint64_t inflated_ = 0;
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

  // Opens a part for reading; it may inflate to at most `maxSize` bytes.
  // Errors: kNotAWorkbook (no such part), kDamaged (cannot be opened:
  // encrypted, unknown compression).
  Result<PartReader> openPart(std::string_view name, std::uint64_t maxSize) const;

 private:
  explicit XlsxPackage(zip_t* zip);

  std::unique_ptr<zip_t, ZipDiscard> zip_;
  std::unordered_map<std::string, zip_uint64_t> entries_;  // lower-case name -> index
};

}  // namespace tv
