/*
 * Builds a workbook that is costly to read, so the benchmark can measure how the converter copes
 * with it. generateHostileWorkbook takes the parts of a small ordinary workbook and changes one:
 * it adds rows, or splits the text and records how many blanks go between the halves. zipOf then
 * has deflatePart compress each part and wraps the results in zip headers. The blanks never exist
 * in memory as a whole, because their compressed bytes and CRC are composed from one segment. The
 * archive is complete in memory before the file is opened, so an earlier failure leaves an
 * existing file untouched.
 */
#include "bench/end_to_end/hostile_workbooks.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "bench/end_to_end/workbook_generator.h"

namespace tv::bench {
namespace {

// 5 GiB is exactly 5120 segments of kSegment and exceeds what a 32-bit size can hold, so a part
// with these blanks takes the ZIP64 branch in zipOf.
constexpr std::uint64_t kBombBlanks = std::uint64_t{5} << 30;
constexpr std::uint32_t kPersons = 3;
constexpr std::uint32_t kTailRows = 1'000'000;
constexpr std::size_t kSegment = std::size_t{1} << 20;  // blanks deflated at a time

// One part: `before`, then `blanks` blanks, then `after`.
struct Part {
  std::string name;
  std::string before;
  std::uint64_t blanks = 0;
  std::string after;
};

// `size` and `crc` describe the text before compression, `data` is the compressed form; the zip
// headers need all three.
struct Deflated {
  std::string data;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
};

// Deflates `text` into `out`, ending with `flush`. False on a zlib failure.
bool deflateInto(z_stream& z, std::string_view text, int flush, std::string& out) {
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  unsigned char buffer[1 << 16];
  for (;;) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    const int status = deflate(&z, flush);
    // Z_BUF_ERROR only says that no progress was possible, as with empty input and nothing
    // pending. deflatePart depends on that when `rest` is empty.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return false;
    out.append(reinterpret_cast<char*>(buffer), sizeof buffer - z.avail_out);
    // A full buffer may mean that output is still pending, so the loop ends only once deflate has
    // left room and taken all input.
    if (z.avail_out != 0 && z.avail_in == 0) return true;
  }
}

// The part's raw deflate stream. The blanks are deflated one segment at a
// time, each after a full flush, so that every whole segment gives the same
// bytes: those are deflated once and repeated.
std::optional<Deflated> deflatePart(const Part& part) {
  z_stream z{};
  // The usual level, as spreadsheet applications deflate; the most for blanks.
  const int level = part.blanks > 0 ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION;
  // Negative window bits give a raw stream without zlib header and trailer, which is what a zip
  // entry holds.
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::nullopt;
  }
  // Set up only after a successful init, so every later return releases the stream's state.
  std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, deflateEnd);
  Deflated out;
  out.size = part.before.size() + part.blanks + part.after.size();
  const auto crcOf = [](std::string_view text) {
    return crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size());
  };
  out.crc = static_cast<std::uint32_t>(crcOf(part.before));
  if (part.blanks > 0) {
    // The full flush ends on a byte boundary and drops the history, so the first segment cannot
    // refer back into `before`.
    if (!deflateInto(z, part.before, Z_FULL_FLUSH, out.data)) return std::nullopt;
    const std::string segment(kSegment, ' ');
    const uLong segmentCrc = crcOf(segment);
    // The comparison proves that a segment's bytes do not depend on its position; without that,
    // repeating `first` would not give a valid stream.
    std::string first, second;
    if (!deflateInto(z, segment, Z_FULL_FLUSH, first) ||
        !deflateInto(z, segment, Z_FULL_FLUSH, second) || first != second) {
      return std::nullopt;
    }
    const std::uint64_t whole = part.blanks / kSegment;
    // crc32_combine derives the CRC of the joined text from both CRCs and the second length, so
    // the 5 GiB are never scanned.
    for (std::uint64_t i = 0; i < whole; ++i) {
      out.data += first;
      out.crc = static_cast<std::uint32_t>(crc32_combine(out.crc, segmentCrc, kSegment));
    }
    const std::string rest(static_cast<std::size_t>(part.blanks % kSegment), ' ');
    if (!deflateInto(z, rest, Z_NO_FLUSH, out.data)) return std::nullopt;
    out.crc = static_cast<std::uint32_t>(
        crc32_combine(out.crc, crcOf(rest), static_cast<z_off_t>(rest.size())));
  } else {
    if (!deflateInto(z, part.before, Z_NO_FLUSH, out.data)) return std::nullopt;
  }
  // The compressor has seen two segments at most, however many were appended. That does not
  // matter: after a full flush nothing it writes refers to earlier text.
  if (!deflateInto(z, part.after, Z_FINISH, out.data)) return std::nullopt;
  out.crc = static_cast<std::uint32_t>(
      crc32_combine(out.crc, crcOf(part.after), static_cast<z_off_t>(part.after.size())));
  return out;
}

// Zip fields are little-endian, low byte first: put32 of 0x04034b50 appends 50 4B 03 04, which
// begins with the letters PK.
void put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}
void put64(std::string& out, std::uint64_t value) {
  put32(out, static_cast<std::uint32_t>(value));
  put32(out, static_cast<std::uint32_t>(value >> 32));
}

// The zip file of `parts`, deflated, with ZIP64 sizes where a part needs them.
std::optional<std::string> zipOf(const std::vector<Part>& parts) {
  // Seven bits of years since 1980, four of month, five of day: 44 * 512 + 9 * 32 + 1 = 22817. A
  // fixed date keeps the output identical between runs.
  constexpr unsigned kDate = ((2024 - 1980) << 9) | (9 << 5) | 1;  // 2024-09-01, 00:00
  std::string zip, directory;
  for (const Part& part : parts) {
    const std::optional<Deflated> data = deflatePart(part);
    if (!data) return std::nullopt;
    // 0xFFFFFFFF itself is the marker for "see the ZIP64 field", so a size equal to it must go
    // there too.
    const bool large = data->size >= 0xFFFFFFFFu || data->data.size() >= 0xFFFFFFFFu;
    const std::uint64_t offset = zip.size();
    std::string extra;
    if (large) {
      put16(extra, 0x0001);
      put16(extra, 16);
      // The ZIP64 field puts the uncompressed size first, whereas the header fields in `common`
      // put the compressed size first.
      put64(extra, data->size);
      put64(extra, data->data.size());
    }
    // The local header and the directory entry share this run of fields, so writing both from one
    // place keeps them in agreement.
    const auto common = [&](std::string& out) {
      put16(out, large ? 45 : 20);  // version needed
      put16(out, 0x0800);           // names in UTF-8
      put16(out, 8);                // deflated
      put16(out, 0);                // time
      put16(out, kDate);
      put32(out, data->crc);
      put32(out, large ? 0xFFFFFFFFu : static_cast<std::uint32_t>(data->data.size()));
      put32(out, large ? 0xFFFFFFFFu : static_cast<std::uint32_t>(data->size));
      put16(out, static_cast<unsigned>(part.name.size()));
      put16(out, static_cast<unsigned>(extra.size()));
    };
    put32(zip, 0x04034b50);
    common(zip);
    zip += part.name;
    zip += extra;
    zip += data->data;

    put32(directory, 0x02014b50);
    put16(directory, 45);  // made by
    common(directory);
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    // Offsets here and in the end record have 32 bits, so the archive as a whole must stay below 4
    // GiB, whatever its parts expand to.
    put32(directory, static_cast<std::uint32_t>(offset));
    directory += part.name;
    directory += extra;
  }
  const std::uint64_t directoryOffset = zip.size();
  zip += directory;
  put32(zip, 0x06054b50);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, static_cast<unsigned>(parts.size()));
  put16(zip, static_cast<unsigned>(parts.size()));
  put32(zip, static_cast<std::uint32_t>(directory.size()));
  put32(zip, static_cast<std::uint32_t>(directoryOffset));
  put16(zip, 0);
  return zip;
}

// 1,000,000 rows of formatted empty cells in A to K, from row `first` on.
std::string formattedRows(std::uint32_t first) {
  std::string rows;
  // With a six-digit number a row takes 348 bytes, with seven digits 360, so one allocation is
  // enough.
  rows.reserve(std::size_t{kTailRows} * 360);
  for (std::uint32_t r = first; r < first + kTailRows; ++r) {
    const std::string n = std::to_string(r);
    rows += "<row r=\"" + n +
            "\" spans=\"1:11\" s=\"2\" customFormat=\"1\" ht=\"15\" customHeight=\"1\" "
            "x14ac:dyDescent=\"0.25\">";
    for (char column = 'A'; column <= 'K'; ++column) {
      rows += "<c r=\"";
      rows += column;
      rows += n + "\" s=\"2\"/>";
    }
    rows += "</row>";
  }
  return rows;
}

// Moves what `part.before` holds from `mark` on into `part.after`. False
// when `mark` is missing.
bool splitAt(std::string_view mark, Part& part) {
  const std::size_t at = part.before.find(mark);
  if (at == std::string::npos) return false;
  part.after = part.before.substr(at);
  part.before.resize(at);
  return true;
}

// Replaces the first `from` in `text` by `to`; false when there is none.
bool replace(std::string& text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

}  // namespace

std::string generateHostileWorkbook(Hostile kind, const std::filesystem::path& path) {
  // The sheet's dimension covers the formatted rows.
  const std::string lastCell = "A1:K" + std::to_string(5 + kPersons + kTailRows);
  std::vector<Part> parts;
  for (auto& [name, text] : workbookParts(kPersons)) {
    Part part{name, std::move(text), 0, {}};
    bool placed = true;
    if (name == "xl/worksheets/sheet1.xml") {
      switch (kind) {
        case Hostile::kLongTail:
          // A1:H8 is the dimension sheetPart writes for three persons (5 + 3), so changing
          // kPersons without this text makes `placed` false.
          placed = splitAt("</sheetData>", part) && replace(part.before, "A1:H8", lastCell);
          part.before += formattedRows(6 + kPersons);
          break;
        case Hostile::kSheetBomb:
          placed = splitAt("<row r=\"6\"", part);
          part.blanks = kBombBlanks;
          break;
        case Hostile::kSheetTagBomb:
          // The mark runs on into cell A6 because row 5 has the same spans text. The blanks then
          // follow `<row r="6"`, inside the tag.
          placed = splitAt(" spans=\"1:4\" x14ac:dyDescent=\"0.3\"><c r=\"A6\"", part);
          part.blanks = kBombBlanks;
          break;
        default:
          break;
      }
    } else if (name == "xl/sharedStrings.xml") {
      switch (kind) {
        case Hostile::kStringsBomb:
          placed = splitAt("</sst>", part);
          part.blanks = kBombBlanks;
          break;
        case Hostile::kStringTextBomb:
          // This heading is the first shared string. The split falls just before it, so the blanks
          // become the start of its text.
          placed = splitAt("Stamnummer</t>", part);
          part.blanks = kBombBlanks;
          break;
        default:
          break;
      }
    }
    if (!placed) return "the generated " + name + " lacks the place for the hostile content";
    parts.push_back(std::move(part));
  }
  const std::optional<std::string> zip = zipOf(parts);
  if (!zip) return "zlib failed";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return "cannot create " + path.string();
  const bool written = std::fwrite(zip->data(), 1, zip->size(), file) == zip->size();
  // fclose comes first so that the file is closed even after a short write; it also reports
  // buffered data that could not be written.
  if (std::fclose(file) != 0 || !written) return "cannot write " + path.string();
  return {};
}

}  // namespace tv::bench
