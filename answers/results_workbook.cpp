#include "answers/results_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "answers/answer_messages.h"
#include "answers/platform/input_file.h"
#include "base/utf8.h"
#include "base/utf8_path.h"
#include "conversion/platform/private_folder.h"
#include "conversion/platform/rename_replacing.h"

namespace tv {
namespace {

// The most characters a cell holds in Excel; a longer text is cut, "…" at its end.
constexpr std::size_t kMostCellBytes = 32767;
// Widths in characters, as spreadsheet programs count a column's width (a
// digit's width: text takes somewhat less per character).
constexpr double kNarrowest = 6;
constexpr double kWidest = 70;
constexpr double kTextPerCharacter = 0.9;
constexpr double kHeadingPerCharacter = 1.1;  // bold
// What a wrapped line holds on average, for a row's height.
constexpr double kWrappedPerCharacter = 0.8;
constexpr double kLineHeight = 15;  // points, a line of the default font
constexpr std::uint8_t kA4 = 9;     // the paper's number in the sheet's page setup

// The sheet's colours: refused rows red, rows that are not (yet) accepted
// without a word yellow, the headings grey.
constexpr lxw_color_t kRefusedFill = 0xFFC7CE;
constexpr lxw_color_t kRefusedFont = 0x9C0006;
constexpr lxw_color_t kNoticeFill = 0xFFEB9C;
constexpr lxw_color_t kNoticeFont = 0x9C5700;
constexpr lxw_color_t kHeadingFill = 0xD9D9D9;

struct WorkbookClose {
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// One cell: a text, or a number (the workbook's row) with its text.
struct CellText {
  std::string text;
  std::optional<double> number = std::nullopt;
};

// The columns this sheet has, in order.
std::vector<ResultColumn> columnsOf(const NotificationResults& results) {
  std::vector<ResultColumn> columns;
  if (results.withWorkbook) {
    columns = {ResultColumn::Lijn, ResultColumn::Naam, ResultColumn::Voornaam};
  }
  columns.insert(columns.end(),
                 {ResultColumn::Rijksregisternummer, ResultColumn::Resultaat,
                  ResultColumn::DimonaNummer, ResultColumn::Foutcodes, ResultColumn::Omschrijving,
                  ResultColumn::Bestand});
  const bool remarks = std::any_of(results.rows.begin(), results.rows.end(),
                                   [](const ResultRow& row) { return !row.remarks.empty(); });
  if (remarks) columns.push_back(ResultColumn::Opmerking);
  return columns;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// The names of the rows an INSS matched, each name once: "Peeters", or
// "Peeters / Janssens" when the rows differ.
std::string namesOf(const std::vector<WorkbookPerson>& persons, std::string WorkbookPerson::*name) {
  std::vector<std::string> names;
  for (const WorkbookPerson& person : persons) {
    if (std::find(names.begin(), names.end(), person.*name) == names.end()) {
      names.push_back(person.*name);
    }
  }
  std::string text;
  for (const std::string& each : names) {
    if (!text.empty()) text += " / ";
    text += each;
  }
  return text;
}

CellText cellOf(const ResultRow& row, ResultColumn column) {
  switch (column) {
    case ResultColumn::Lijn:
      if (row.persons.size() == 1) {
        const std::uint32_t number = row.persons.front().row;
        return {std::to_string(number), static_cast<double>(number)};
      }
      return {lineCellText(row.persons)};
    case ResultColumn::Naam:
      return {namesOf(row.persons, &WorkbookPerson::naam)};
    case ResultColumn::Voornaam:
      return {namesOf(row.persons, &WorkbookPerson::voornaam)};
    case ResultColumn::Rijksregisternummer:
      return {row.inss};
    case ResultColumn::Resultaat:
      return {resultCellText(row)};
    case ResultColumn::DimonaNummer:
      return {row.periodId};
    case ResultColumn::Foutcodes: {
      std::vector<std::string> codes;
      for (const Anomaly& anomaly : row.anomalies) codes.push_back(anomaly.errorId);
      return {joinedLines(codes)};
    }
    case ResultColumn::Omschrijving: {
      std::vector<std::string> lines;
      for (const Anomaly& anomaly : row.anomalies) lines.push_back(anomalyDescription(anomaly));
      return {joinedLines(lines)};
    }
    case ResultColumn::Bestand:
      return {row.bestand};
    case ResultColumn::Opmerking: {
      std::vector<std::string> lines;
      for (const Remark& remark : row.remarks) lines.push_back(remarkText(remark));
      return {joinedLines(lines)};
    }
  }
  return {};  // not reached: -Werror=switch holds every value to a case above
}

// `text` cut to what a cell holds, never inside a character.
std::string fitted(std::string text) {
  if (text.size() <= kMostCellBytes) return text;
  std::size_t cut = kMostCellBytes - 3;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text + "\u2026";
}

// The characters of each line of `text`.
std::vector<std::size_t> lineWidths(std::string_view text) {
  std::vector<std::size_t> widths(1, 0);
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\n') {
      widths.push_back(0);
      ++pos;
      continue;
    }
    nextCodePoint(text, pos);
    ++widths.back();
  }
  return widths;
}

// The layout's figures, from the texts.
struct Layout {
  std::vector<double> widths;       // by column
  std::vector<std::size_t> lines;   // by row, the heading row first
};

Layout layoutOf(const std::vector<std::vector<CellText>>& cells, std::size_t columnCount) {
  Layout layout;
  layout.widths.assign(columnCount, kNarrowest);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    const double perCharacter = r == 0 ? kHeadingPerCharacter : kTextPerCharacter;
    for (std::size_t c = 0; c < columnCount; ++c) {
      for (std::size_t width : lineWidths(cells[r][c].text)) {
        layout.widths[c] =
            std::max(layout.widths[c], std::min(kWidest, perCharacter * width + 2.0));
      }
    }
  }
  for (const auto& row : cells) {
    std::size_t lines = 1;
    for (std::size_t c = 0; c < columnCount; ++c) {
      std::size_t cellLines = 0;
      for (std::size_t width : lineWidths(row[c].text)) {
        const auto room = static_cast<std::size_t>(layout.widths[c] / kWrappedPerCharacter);
        cellLines += std::max<std::size_t>(1, (width + room - 1) / room);
      }
      lines = std::max(lines, cellLines);
    }
    layout.lines.push_back(lines);
  }
  return layout;
}

Error writeError(lxw_error error, const std::filesystem::path& path) {
  return Error{Error::Kind::kIo, lxw_strerror(error), utf8FromPath(path)};
}

// The formats of one kind of row: text and number cells.
struct RowFormats {
  lxw_format* text;
  lxw_format* number;
};

// A row's colours: its fill and its font's.
struct Colours {
  lxw_color_t fill;
  lxw_color_t font;
};

// The formats of a row in `colours`, or in the sheet's own when nullptr.
RowFormats rowFormats(lxw_workbook* workbook, const Colours* colours) {
  RowFormats formats{workbook_add_format(workbook), workbook_add_format(workbook)};
  for (lxw_format* format : {formats.text, formats.number}) {
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(format);
    if (colours != nullptr) {
      format_set_bg_color(format, colours->fill);
      format_set_font_color(format, colours->font);
    }
  }
  format_set_num_format(formats.text, "@");
  return formats;
}

Status writeSheet(const std::filesystem::path& path, const NotificationResults& results) {
  const std::vector<ResultColumn> columns = columnsOf(results);
  std::vector<std::vector<CellText>> cells;
  cells.reserve(results.rows.size() + 1);
  cells.emplace_back();
  for (ResultColumn column : columns) {
    cells.back().push_back({std::string(columnHeading(column))});
  }
  for (const ResultRow& row : results.rows) {
    cells.emplace_back();
    for (ResultColumn column : columns) cells.back().push_back(cellOf(row, column));
  }
  const Layout layout = layoutOf(cells, columns.size());

  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  const std::string name = utf8FromPath(path);
  std::unique_ptr<lxw_workbook, WorkbookClose> workbook(workbook_new_opt(name.c_str(), &options));
  if (!workbook) return writeError(LXW_ERROR_CREATING_XLSX_FILE, path);
  lxw_worksheet* sheet =
      workbook_add_worksheet(workbook.get(), std::string(resultsSheetName()).c_str());
  if (sheet == nullptr) return writeError(LXW_ERROR_MEMORY_MALLOC_FAILED, path);

  lxw_format* heading = workbook_add_format(workbook.get());
  format_set_bold(heading);
  format_set_bg_color(heading, kHeadingFill);
  format_set_bottom(heading, LXW_BORDER_THIN);
  format_set_align(heading, LXW_ALIGN_VERTICAL_TOP);
  const Colours refusedColours{kRefusedFill, kRefusedFont};
  const Colours noticeColours{kNoticeFill, kNoticeFont};
  const RowFormats plain = rowFormats(workbook.get(), nullptr);
  const RowFormats refused = rowFormats(workbook.get(), &refusedColours);
  const RowFormats notice = rowFormats(workbook.get(), &noticeColours);

  const auto lastColumn = static_cast<lxw_col_t>(columns.size() - 1);
  const auto lastRow = static_cast<lxw_row_t>(results.rows.size());
  lxw_error error = LXW_NO_ERROR;
  const auto check = [&](lxw_error status) {
    if (error == LXW_NO_ERROR) error = status;
  };
  for (lxw_col_t c = 0; c <= lastColumn; ++c) {
    check(worksheet_set_column(sheet, c, c, layout.widths[c], nullptr));
  }
  worksheet_freeze_panes(sheet, 1, 0);
  // Printed on A4 across, one page wide, the headings on every page.
  worksheet_set_paper(sheet, kA4);
  worksheet_set_landscape(sheet);
  worksheet_fit_to_pages(sheet, 1, 0);
  check(worksheet_repeat_rows(sheet, 0, 0));
  check(worksheet_autofilter(sheet, 0, 0, lastRow, lastColumn));
  if (lastRow > 0) {
    // National numbers and period numbers are text on purpose.
    std::string range = "A2:";
    range += static_cast<char>('A' + lastColumn);
    range += std::to_string(lastRow + 1);
    check(worksheet_ignore_errors(sheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, range.c_str()));
  }

  for (lxw_row_t r = 0; r <= lastRow && error == LXW_NO_ERROR; ++r) {
    const RowFormats* formats = &plain;
    if (r > 0) {
      switch (results.rows[r - 1].verdict) {
        case Verdict::kAanvaard:
          break;
        case Verdict::kGeweigerd:
          formats = &refused;
          break;
        case Verdict::kAanvaardMetWaarschuwing:
        case Verdict::kTeValideren:
        case Verdict::kVoorlopigAntwoord:
        case Verdict::kTimeOut:
        case Verdict::kGeenAntwoord:
        case Verdict::kOnbekend:
          formats = &notice;
          break;
      }
    }
    if (layout.lines[r] > 1) {
      check(worksheet_set_row(sheet, r, kLineHeight * static_cast<double>(layout.lines[r]),
                              nullptr));
    }
    for (lxw_col_t c = 0; c <= lastColumn; ++c) {
      const CellText& cell = cells[r][c];
      if (r == 0) {
        check(worksheet_write_string(sheet, r, c, cell.text.c_str(), heading));
      } else if (cell.number) {
        check(worksheet_write_number(sheet, r, c, *cell.number, formats->number));
      } else {
        check(worksheet_write_string(sheet, r, c, fitted(cell.text).c_str(), formats->text));
      }
    }
  }
  const lxw_error closed = workbook_close(workbook.release());
  if (error != LXW_NO_ERROR) return writeError(error, path);
  if (closed != LXW_NO_ERROR) return writeError(closed, path);
  return syncFile(path);
}

}  // namespace

std::filesystem::path resultsWorkbookPath(const std::filesystem::path& answer) {
  std::filesystem::path name = answer.filename();
  name += ".xlsx";
  return answer.parent_path() / name;
}

PendingWorkbook::PendingWorkbook(std::unique_ptr<PrivateFolder> folder, std::filesystem::path target)
    : folder_(std::move(folder)), target_(std::move(target)) {}

Result<PendingWorkbook> PendingWorkbook::write(const std::filesystem::path& target,
                                               const NotificationResults& results) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // libxlsxwriter opens the file by its name: in a folder of this run's own,
  // no one else can put a link there first.
  auto own = PrivateFolder::create(folder);
  if (!own.ok()) return std::move(own).error();
  if (Status written = writeSheet((*own)->file(), results); !written.ok()) {
    return std::move(written).error();
  }
  return PendingWorkbook(std::move(*own), target);
}

Status PendingWorkbook::commit(const FolderFlush& flush) {
  if (Status renamed = renameReplacing(folder_->file(), target_); !renamed.ok()) return renamed;
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  return flush(folder);
}

}  // namespace tv
