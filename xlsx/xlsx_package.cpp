/*
 * Serves the parts of a zip file as byte streams and refuses those that outgrow their limits.
 * XlsxPackage indexes the entries when the file is opened; openPart() looks a name up and hands an
 * opened entry to a PartReader, which copies a stored part through libzip or inflates a deflated
 * one with zlib. Each read() adds to a running total, tests it against the limits and, at the end
 * of the part, compares the outcome with what the entry states.
 */
#include "xlsx/xlsx_package.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "base/utf8_path.h"
#include "xlsx/platform/open_zip.h"

namespace tv {
namespace {

// Folds A to Z alone, whatever the locale. Other letters keep their bytes, so part names that
// differ in the case of an accented letter stay different.
std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

// A deflated part is read as the zip stores it and inflated here, so that
// the compressed bytes it took are known at every step.
struct PartReader::Inflater {
  static constexpr std::size_t kInputSize = std::size_t{64} << 10;

  Inflater() = default;
  // zlib's internal state points back to `stream`, so an Inflater has to stay at one address;
  // moving a PartReader moves only the pointer to it.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() {
    // inflateEnd() is for a stream that inflateInit2() has set up, which happens only at the first
    // read.
    if (started) inflateEnd(&stream);
  }

  // The compressed bytes inflated so far.
  std::uint64_t consumed() const { return fed - stream.avail_in; }

  z_stream stream{};
  bool started = false;
  std::unique_ptr<Bytef[]> input = std::make_unique<Bytef[]>(kInputSize);
  // consumed() takes the input still waiting off this: 65,536 bytes fed with 1,000 left make
  // 64,536.
  std::uint64_t fed = 0;     // compressed bytes handed to zlib
  bool inputEnded = false;   // the entry's compressed bytes are all read
  bool streamEnded = false;  // the deflate stream is complete
  uLong crc = crc32(0, nullptr, 0);
};

// Takes ownership of `file`, which must yield the raw compressed bytes when `deflated` is true and
// plain bytes otherwise.
PartReader::PartReader(zip_file_t* file, std::string name, const InflateLimits& limits,
                       std::optional<std::uint64_t> declaredSize, std::optional<std::uint32_t> crc,
                       bool deflated)
    : file_(file), name_(std::move(name)), limits_(limits), declaredSize_(declaredSize), crc_(crc) {
  if (deflated) inflater_ = std::make_unique<Inflater>();
}

PartReader::PartReader(PartReader&&) noexcept = default;
PartReader& PartReader::operator=(PartReader&&) noexcept = default;
PartReader::~PartReader() = default;

Error PartReader::damaged(std::string message) const {
  return Error{Error::Kind::kDamaged, std::move(message), name_};
}

// REQUIRES: `size` above 0, since a read of no bytes is taken for the end of the part. A deflated
// part is checked in the same read that completes its stream, so its last bytes are not returned
// when the CRC or size is wrong.
Result<std::size_t> PartReader::read(char* buffer, std::size_t size) {
  // Never ask for more than one byte beyond the cap: enough to see it crossed.
  const std::uint64_t allowed = limits_.maxSize - std::min(inflated_, limits_.maxSize) + 1;
  // With a cap of 100 and 90 bytes inflated, at most 11 are asked for; the 11th brings the total
  // to 101 and trips the check below.
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, allowed));
  Result<std::size_t> got = inflater_ ? inflate(buffer, want) : readStored(buffer, want);
  if (!got) return got;
  inflated_ += *got;
  if (inflated_ > limits_.maxSize) {
    return Error{Error::Kind::kLimit,
                 "the part inflates to more than " + std::to_string(limits_.maxSize) + " bytes",
                 name_};
  }
  // Dividing avoids the overflow that multiplying by maxRatio could bring. At a ratio of 200 with
  // 200,000 bytes consumed, 40,000,199 inflated bytes still pass, while 40,000,200 give 200,001
  // and are refused. Stored parts do not grow and skip this.
  if (inflater_ && inflated_ > limits_.ratioFrom &&
      inflated_ / limits_.maxRatio > inflater_->consumed()) {
    return Error{Error::Kind::kLimit,
                 "the part inflates to more than " + std::to_string(limits_.maxRatio) +
                     " times its compressed size",
                 name_};
  }
  if (*got == 0 || (inflater_ && inflater_->streamEnded)) {
    if (Status whole = checkWhole(); !whole) return std::move(whole).error();
  }
  return got;
}

Result<std::size_t> PartReader::readStored(char* buffer, std::size_t size) {
  // libzip checks a stored part's CRC at its end.
  const zip_int64_t got = zip_fread(file_.get(), buffer, static_cast<zip_uint64_t>(size));
  if (got < 0) {
    return damaged(std::string("cannot read the part: ") +
                   zip_error_strerror(zip_file_get_error(file_.get())));
  }
  return static_cast<std::size_t>(got);
}

Result<std::size_t> PartReader::inflate(char* buffer, std::size_t size) {
  Inflater& in = *inflater_;
  if (in.streamEnded) return std::size_t{0};
  z_stream& z = in.stream;
  if (!in.started) {
    const int status = inflateInit2(&z, -MAX_WBITS);  // raw deflate, as zip stores it
    if (status != Z_OK) {
      return status == Z_MEM_ERROR ? Error{Error::Kind::kLimit, "out of memory", name_}
                                   : damaged("cannot start inflating the part");
    }
    in.started = true;
  }
  // zlib counts output space in uInt, which can be narrower than size_t; a larger request is then
  // filled only in part.
  const auto room =
      static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
  z.next_out = reinterpret_cast<Bytef*>(buffer);
  z.avail_out = room;
  // zlib can take in input without putting out a byte. Returning 0 then would look like the end of
  // the part to read(), so this goes on until there is output or the stream ends.
  while (z.avail_out == room && room > 0) {
    // Refills only when zlib has used up the buffer, as the new bytes overwrite the old.
    if (z.avail_in == 0 && !in.inputEnded) {
      const zip_int64_t got = zip_fread(file_.get(), in.input.get(), Inflater::kInputSize);
      if (got < 0) {
        return damaged(std::string("cannot read the part: ") +
                       zip_error_strerror(zip_file_get_error(file_.get())));
      }
      in.inputEnded = got == 0;
      z.next_in = in.input.get();
      z.avail_in = static_cast<uInt>(got);
      in.fed += static_cast<std::uint64_t>(got);
    }
    const int status = ::inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      in.streamEnded = true;
      break;
    }
    // Z_BUF_ERROR means zlib could make no progress. While input remains, the loop simply fetches
    // more; once it is all read, the stream has been cut short.
    if (status == Z_BUF_ERROR && in.inputEnded) return damaged("the compressed data ends early");
    if (status == Z_MEM_ERROR) return Error{Error::Kind::kLimit, "out of memory", name_};
    if (status != Z_OK && status != Z_BUF_ERROR) {
      return damaged(std::string("cannot inflate the part: ") +
                     (z.msg != nullptr ? z.msg : "bad compressed data"));
    }
  }
  const std::size_t produced = room - z.avail_out;
  // Taken over the inflated bytes, since a zip entry states the CRC of its uncompressed data.
  in.crc = crc32_z(in.crc, reinterpret_cast<const Bytef*>(buffer), produced);
  return produced;
}

// At the end of the part: the CRC (of a deflated part) and the size the entry states.
Status PartReader::checkWhole() {
  // read() comes here when the deflate stream completes and again when a later call returns 0; the
  // flag keeps the work to one pass.
  if (checked_) return {};
  checked_ = true;
  if (inflater_ && crc_ && inflater_->crc != *crc_) {
    return damaged("cannot inflate the part: CRC error");
  }
  if (declaredSize_ && inflated_ != *declaredSize_) {
    return damaged("the part inflates to " + std::to_string(inflated_) + " bytes, not the " +
                   std::to_string(*declaredSize_) + " its entry states");
  }
  return {};
}

// Takes ownership of `zip`. Entries are kept by index, so openPart() needs no further search
// inside the zip.
XlsxPackage::XlsxPackage(zip_t* zip) : zip_(zip) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    // An entry whose name cannot be had is left out, and contains() will not find it.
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
    // Stands for the codes not listed below: a file that opened as a zip but does not hold
    // together.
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
    // Built before zip_error_fini(), because the text it copies belongs to `error`.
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

Result<PartReader> XlsxPackage::openPart(std::string_view name, const InflateLimits& limits) const {
  const auto found = entries_.find(lowerAscii(name));
  if (found == entries_.end()) {
    return Error{Error::Kind::kNotAWorkbook, "the workbook has no such part", std::string(name)};
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(zip_.get(), found->second, 0, &stat) != 0) {
    return Error{Error::Kind::kDamaged,
                 std::string("cannot open the part: ") + zip_strerror(zip_.get()),
                 std::string(name)};
  }
  // An entry that states no method is treated as stored.
  const bool stored = (stat.valid & ZIP_STAT_COMP_METHOD) == 0 || stat.comp_method == ZIP_CM_STORE;
  if (!stored && stat.comp_method != ZIP_CM_DEFLATE) {
    return Error{Error::Kind::kDamaged,
                 "the part is compressed by method " + std::to_string(stat.comp_method) +
                     "; only deflate is read",
                 std::string(name)};
  }
  const bool sized = (stat.valid & ZIP_STAT_SIZE) != 0;
  // A deflated entry is opened raw so that the Inflater sees, and can count, its compressed bytes.
  // A stored one is opened normally, which leaves its CRC check to libzip.
  zip_file_t* file = zip_fopen_index(zip_.get(), found->second, stored ? 0 : ZIP_FL_COMPRESSED);
  if (file == nullptr) {
    return Error{Error::Kind::kDamaged,
                 std::string("cannot open the part: ") + zip_strerror(zip_.get()),
                 std::string(name)};
  }
  // A size or CRC the entry does not state goes in as std::nullopt, and checkWhole() then leaves
  // that comparison out.
  return PartReader(
      file, std::string(name), limits,
      sized ? std::optional<std::uint64_t>(stat.size) : std::nullopt,
      (stat.valid & ZIP_STAT_CRC) != 0 ? std::optional<std::uint32_t>(stat.crc) : std::nullopt,
      !stored);
}

}  // namespace tv
