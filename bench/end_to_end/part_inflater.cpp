/*
 * Pulls a part's deflated bytes out of the zip and drives an InflateTarget with what zlib makes of
 * them. The outer loop refills the input, the inner one asks the target for room while input is
 * left, and the first error text, from here or from the target, ends the run.
 */
#include "bench/end_to_end/part_inflater.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace tv::bench {
namespace {

constexpr std::size_t kReadChunk = std::size_t{64} << 10;
// The most handed to zlib at once (its counts are 32-bit).
constexpr std::size_t kMaxRoom = std::size_t{1} << 30;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

struct InflateEnder {
  void operator()(z_stream* z) const { inflateEnd(z); }
};

}  // namespace

ZipArchive openArchive(const char* path) {
  int code = 0;
  return ZipArchive(zip_open(path, ZIP_RDONLY, &code));
}

std::string inflatePart(zip_t* archive, const char* name, InflateTarget& target) {
  const std::string part(name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive, name, 0, &stat) != 0) return "no part " + part;
  if (stat.comp_method != ZIP_CM_DEFLATE) return part + " is not deflated";
  std::unique_ptr<zip_file_t, ZipFileCloser> file(
      zip_fopen_index(archive, stat.index, ZIP_FL_COMPRESSED));
  if (!file) return "cannot open " + part;
  z_stream z{};
  // Negative window bits select raw deflate, since a zip entry carries no zlib header. `ender`,
  // made only once this has succeeded, calls inflateEnd on every later return.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return "cannot start inflating " + part;
  const std::unique_ptr<z_stream, InflateEnder> ender(&z);

  if (std::string error = target.start(stat.size); !error.empty()) return error;
  std::vector<unsigned char> in(kReadChunk);
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    const zip_int64_t got = zip_fread(file.get(), in.data(), in.size());
    if (got <= 0) return "cannot read " + part;
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(got);
    while (z.avail_in > 0 && status != Z_STREAM_END) {
      const std::span<char> room = target.room();
      if (room.empty()) return "no room for " + part;
      // avail_out is 32-bit: a room of 4 GiB would be cast to 0. Capped, it is offered as 1 GiB,
      // and the next turn asks for room anew.
      const std::size_t offered = std::min(room.size(), kMaxRoom);
      z.next_out = reinterpret_cast<unsigned char*>(room.data());
      z.avail_out = static_cast<uInt>(offered);
      status = inflate(&z, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) return "cannot inflate " + part;
      const std::size_t produced = offered - z.avail_out;
      // Block headers can use up input without giving output; filled is promised a size above 0,
      // so it is not called.
      if (produced == 0) continue;
      if (std::string error = target.filled(produced); !error.empty()) return error;
    }
  }
  return target.finish();
}

}  // namespace tv::bench
