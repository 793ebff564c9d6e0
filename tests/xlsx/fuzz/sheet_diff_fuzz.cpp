// libFuzzer target: the same worksheet bytes read by the fast scanner (its
// tokens, and a row's cells read whole) and by Expat alone
// (ReaderOptions::fastScanner), which must give the same rows with the same
// cells in the same order and the same last row, or the same refusal, also
// where empty rows are passed over (the fast scanner then passes over rows
// like the one before by their bytes). A difference is a finding (the
// process aborts with both readings).
//
// The tokenizer's block search (findAny) is held to a plain loop on the
// input's first 96 bytes, from each of the first 32 to every end, for its
// two sets of stop bytes.
//
// Input: the worksheet part; when it holds kStringsMark, what follows the
// mark is the inside of the shared-strings part (its <si> elements), read
// both ways too. Sizes, chunk sizes and which cells are read vary with the
// input, so buffer edges and unread cells fall everywhere; each input is also
// read both ways with the default chunk size, where the fast scanner reads
// most cells whole.

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "xlsx/workbook.h"
#include "xlsx/xml_tokenizer.h"
#include "tests/support/zip_parts.h"

namespace {

constexpr std::string_view kStringsMark = "\n<!--strings-->\n";

// The parts zipped without compression: the reader's own work, not zlib's, is fuzzed.
std::string storedZip(const tv::testing::Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) std::abort();
  zip_source_keep(buffer);
  for (const auto& [name, text] : parts) {
    zip_source_t* part = zip_source_buffer(archive, text.data(), text.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8);
    if (index < 0 || zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) < 0) std::abort();
  }
  if (zip_close(archive) < 0) std::abort();
  zip_stat_t st;
  if (zip_source_stat(buffer, &st) < 0 || zip_source_open(buffer) < 0) std::abort();
  std::string bytes(st.size, '\0');
  if (zip_source_read(buffer, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
    std::abort();
  }
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

std::string workbookBytes(std::string_view input) {
  std::string_view sheet = input;
  std::string_view strings =
      "<si><t>nul</t></si><si><r><t>een</t></r><r><t>_x000D_</t></r></si><si><t>Arbeider</t></si>";
  if (const std::size_t mark = input.find(kStringsMark); mark != std::string_view::npos) {
    sheet = input.substr(0, mark);
    strings = input.substr(mark + kStringsMark.size());
  }
  tv::testing::MiniWorkbook book;
  book.sharedStrings = "<si/>";
  book.numFmts = R"(<numFmt numFmtId="164" formatCode="[$-813]d mmmm yyyy"/>)";
  book.cellXfs = R"(<xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>)";
  tv::testing::Parts parts = book.parts();
  for (auto& [name, text] : parts) {
    if (name == "xl/worksheets/sheet1.xml") text = std::string(sheet);
    if (name == "xl/sharedStrings.xml") {
      text = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
             std::string(strings) + "</sst>";
    }
  }
  return storedZip(parts);
}

// A file of this process's own, removed when the fuzzer ends normally.
const std::filesystem::path& inputPath() {
  static const std::filesystem::path* path = [] {
    auto* p = new std::filesystem::path(
        std::filesystem::temp_directory_path() /
        ("tessavir-diff-fuzz-" + std::to_string(static_cast<long>(getpid())) + ".xlsx"));
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove(*path, ignored);
    });
    return p;
  }();
  return *path;
}

// Everything the reader gives, one line per row, then the last row or the
// error; empty rows are passed over after the first `rowsBefore` rows when
// that is set.
std::string readAll(const tv::ReaderOptions& options, std::optional<std::size_t> rowsBefore,
                    bool& handedOver) {
  std::string out;
  tv::Result<tv::Worksheet> sheet = tv::openWorkbook(inputPath(), options);
  if (!sheet) return "open: " + sheet.error().describe() + "\n";
  for (std::size_t rows = 0;; ++rows) {
    if (rowsBefore && rows == *rowsBefore) sheet->passOverEmptyRows();
    tv::Result<std::optional<tv::Row>> row = sheet->nextRow();
    if (!row) {
      out += "error: " + row.error().describe() + "\n";
      break;
    }
    if (!row->has_value()) {
      out += "last row " + std::to_string(sheet->lastRow()) + "\n";
      break;
    }
    out += std::to_string((*row)->number) + ":";
    for (const tv::Cell& cell : (*row)->cells) {
      out += " " + std::to_string(cell.column) + "=" + std::to_string(cell.value.index()) + "(" +
             tv::cellText(cell.value) + ")" + (cell.formulaWithoutResult ? "f" : "");
    }
    out += "\n";
  }
  handedOver = sheet->handedToExpat();
  return out;
}

template <tv::StopBytes stops>
void checkFindAny(std::string_view input) {
  const auto plain = [](const char* first, const char* last) {
    for (; first != last; ++first) {
      const auto byte = static_cast<unsigned char>(*first);
      if (byte < 0x20 || byte >= 0x7F || *first == stops.a || *first == stops.b ||
          *first == stops.c || *first == stops.d) {
        break;
      }
    }
    return first;
  };
  const char* const begin = input.data();
  const std::size_t size = std::min<std::size_t>(input.size(), 96);
  for (std::size_t start = 0; start < std::min<std::size_t>(size, 32); ++start) {
    for (std::size_t end = start; end <= size; ++end) {
      if (tv::findAny<stops>(begin + start, begin + end) != plain(begin + start, begin + end)) {
        std::fprintf(stderr, "findAny and the plain loop disagree from %zu to %zu.\n", start, end);
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkFindAny<tv::StopBytes{'<', '&', ']', '<'}>(input);
  checkFindAny<tv::StopBytes{'<', '&', '"', '\''}>(input);
  tv::testing::writeBytes(inputPath(), workbookBytes(input));

  tv::ReaderOptions options;
  options.maxPartSize = std::uint64_t{64} << 20;
  options.sharedStringsBudget = std::uint64_t{32} << 20;
  options.maxCellText = 1 + size % 257;
  if (size % 2 == 0) {
    // As a run reads: row 2's A to H, A to D from row 6 on.
    options.cellsRead = {tv::CellArea{2, 2, 1, 8}, tv::CellArea{6, tv::kMaxRow, 1, 4}};
  }
  // Empty rows passed over from the start, after the first row or two (as
  // the run below its list), or not at all.
  std::optional<std::size_t> rowsBefore;
  if (size / 2 % 4 != 0) rowsBefore = size / 2 % 4 - 1;

  // With a small chunk size (buffer edges fall everywhere), and with the
  // default, where the fast scanner reads most cells whole. Expat words some
  // faults by where its chunks end, so each fast reading is held to Expat's
  // with the same chunk size.
  for (const std::size_t chunkSize : {1 + size % 61, tv::ReaderOptions().chunkSize}) {
    options.chunkSize = chunkSize;
    bool fastHandedOver = false, expatHandedOver = false;
    options.fastScanner = true;
    const std::string fast = readAll(options, rowsBefore, fastHandedOver);
    options.fastScanner = false;
    const std::string expat = readAll(options, rowsBefore, expatHandedOver);
    if (fast != expat || expatHandedOver) {
      std::fprintf(stderr,
                   "The fast scanner and Expat disagree (%zu-byte chunks).\n"
                   "--- fast scanner%s:\n%s--- Expat:\n%s",
                   chunkSize, fastHandedOver ? " (handed over)" : "", fast.c_str(), expat.c_str());
      std::abort();
    }
  }
  return 0;
}
