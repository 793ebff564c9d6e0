#pragma once

// Hostile workbooks for the end-to-end benchmark: the template-shaped
// workbook of three persons (workbook_generator.h), with a long tail of
// formatted empty rows below the persons, or with gigabytes of blanks that
// compress to almost nothing (zip bombs).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::bench {

// Changes with every change to what generateHostileWorkbook writes.
inline constexpr int kHostileVersion = 1;

enum class Hostile {
  // 1,000,000 formatted empty rows below the three persons, as a spreadsheet
  // application saves cells that carry only a format (columns A to K, the
  // rows' spans, height and x14ac:dyDescent): some 350 MB of worksheet. A valid
  // workbook: it converts, with its three persons.
  kLongTail,
  // 5 GiB of blanks in the worksheet, between the rows above the persons.
  kSheetBomb,
  // 5 GiB of blanks inside the start tag of the first person row.
  kSheetTagBomb,
  // 5 GiB of blanks in the shared strings, between the strings.
  kStringsBomb,
  // 5 GiB of blanks in the shared strings, inside the text of one string.
  kStringTextBomb,
};

struct HostileName {
  Hostile kind;
  std::string_view name;  // on the command line and in file names
};

inline constexpr HostileName kHostileNames[] = {
    {Hostile::kLongTail, "long-tail"},
    {Hostile::kSheetBomb, "sheet-bomb"},
    {Hostile::kSheetTagBomb, "sheet-tag-bomb"},
    {Hostile::kStringsBomb, "strings-bomb"},
    {Hostile::kStringTextBomb, "string-text-bomb"},
};

// The hostile workbook called `name`, if one is.
inline std::optional<Hostile> hostileNamed(std::string_view name) {
  for (const HostileName& h : kHostileNames) {
    if (h.name == name) return h.kind;
  }
  return std::nullopt;
}

// Writes the hostile workbook to `path` (replacing it). The zip is written
// as any zip tool writes it, with its true sizes (ZIP64 where they need it)
// and CRCs. The same case always gives the same bytes. Returns an empty
// string on success, else what went wrong.
std::string generateHostileWorkbook(Hostile kind, const std::filesystem::path& path);

}  // namespace tv::bench
