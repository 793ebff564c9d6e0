/*
 * Opens a workbook as a zip archive through libzip and hands out its parts as capped streams.
 * Opening builds an index from lowercased entry names to archive positions, which later lookups
 * use, so ASCII case does not matter. Each part is then inflated piece by piece, and its reader
 * counts the bytes produced against the cap.
 */
#include "conversion/xlsx/xlsx_package.h"

#include <algorithm>

#include "base/utf8_path.h"
#include "conversion/xlsx/platform/open_zip.h"

namespace tv {
namespace {

// Changes just A to Z, whatever the locale; the bytes of non-ASCII UTF-8 characters pass through
// untouched.
std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

PartReader::PartReader(zip_file_t* file, std::string name, std::uint64_t maxSize,
                       std::uint64_t declaredSize)
    : file_(file), name_(std::move(name)), maxSize_(maxSize), declaredSize_(declaredSize) {}

Result<std::size_t> PartReader::read(char* buffer, std::size_t size) {
  // Never ask for more than one byte beyond the cap: enough to see it crossed.
  const std::uint64_t allowed = maxSize_ - std::min(inflated_, maxSize_) + 1;
  // With a cap of 100 and 98 bytes inflated, at most 3 are asked for. Getting 3 makes 101 and
  // fails below; a part of exactly 100 gives 2, then 0 at its end. The min() above keeps the
  // subtraction from wrapping if read() is called again after a failure.
  const auto want = static_cast<zip_uint64_t>(std::min<std::uint64_t>(size, allowed));
  const zip_int64_t got = zip_fread(file_.get(), buffer, want);
  if (got < 0) {
    return Error{Error::Kind::kDamaged,
                 std::string("cannot inflate the part: ") +
                     zip_error_strerror(zip_file_get_error(file_.get())),
                 name_};
  }
  inflated_ += static_cast<std::uint64_t>(got);
  // The cap is held against bytes really inflated, not against the size the archive declares.
  if (inflated_ > maxSize_) {
    return Error{Error::Kind::kLimit,
                 "the part inflates to more than " + std::to_string(maxSize_) + " bytes", name_};
  }
  return static_cast<std::size_t>(got);
}

XlsxPackage::XlsxPackage(zip_t* zip) : zip_(zip) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (name == nullptr) continue;
    // The first of two names differing only in case wins.
    entries_.emplace(lowerAscii(name), static_cast<zip_uint64_t>(i));
  }
}

Result<XlsxPackage> XlsxPackage::open(const std::filesystem::path& path) {
  zip_error_t error;
  zip_error_init(&error);
  zip_t* zip = openZipFile(path, &error);
  if (zip == nullptr) {
    // Codes not listed below count as damage; a file that is no zip and a failure to read it are
    // told apart from that.
    Error::Kind kind = Error::Kind::kDamaged;
    switch (zip_error_code_zip(&error)) {
      case ZIP_ER_NOZIP:
        kind = Error::Kind::kNotAWorkbook;
        break;
      case ZIP_ER_NOENT:
      case ZIP_ER_OPEN:
      case ZIP_ER_READ:
      case ZIP_ER_SEEK:
      case ZIP_ER_OPNOTSUPP:  // a folder or a device, not a file
      case ZIP_ER_MEMORY:
        kind = Error::Kind::kIo;
        break;
      default:
        break;
    }
    // The message is copied out before zip_error_fini(), which may free the text that
    // zip_error_strerror() returned.
    std::string message = std::string("cannot open the workbook: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return Error{kind, std::move(message), utf8FromPath(path)};
  }
  zip_error_fini(&error);
  return XlsxPackage(zip);
}

bool XlsxPackage::contains(std::string_view name) const {
  return entries_.count(lowerAscii(name)) != 0;
}

Result<PartReader> XlsxPackage::openPart(std::string_view name, std::uint64_t maxSize) const {
  const auto found = entries_.find(lowerAscii(name));
  if (found == entries_.end()) {
    return Error{Error::Kind::kNotAWorkbook, "the workbook has no such part", std::string(name)};
  }
  zip_file_t* file = zip_fopen_index(zip_.get(), found->second, 0);
  if (file == nullptr) {
    return Error{Error::Kind::kDamaged,
                 std::string("cannot open the part: ") + zip_strerror(zip_.get()),
                 std::string(name)};
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  // libzip marks which fields it filled in. A missing size does not refuse the part: it is passed
  // on as 0, so 0 can mean either unknown or empty.
  const bool sized =
      zip_stat_index(zip_.get(), found->second, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
  return PartReader(file, std::string(name), maxSize, sized ? stat.size : 0);
}

}  // namespace tv
