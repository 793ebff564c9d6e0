#include "conversion/header_fields.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "conversion/batch_file_names.h"
#include "conversion/checks.h"
#include "conversion/xlsx/utf8.h"

namespace tv {
namespace {

constexpr std::uint32_t kHeaderRow = 2;
enum Column : std::uint32_t { A = 1, B, C, D, E, F, G, H };

bool isEmptyCell(const Cell& cell) { return isEmpty(cell.value) && !cell.formulaWithoutResult; }

std::string reference(std::uint32_t column) { return cellReference(column, kHeaderRow); }

Refusal refusalAt(MessageId id, std::uint32_t column) {
  return Refusal::atCell(id, reference(column));
}

// "YYYY-MM-DD". REQUIRES: `value` holds a DateTime.
std::string dateText(const CellValue& value) {
  const auto& date = std::get<DateTime>(value);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Upper case for the letters of ASCII and Latin-1; everything else unchanged.
std::string upperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    char32_t cp = nextCodePoint(text, pos);
    if (cp == kInvalidCodePoint) {
      out += text[at];
      continue;
    }
    if ((cp >= U'a' && cp <= U'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) {
      cp -= 0x20;
    } else if (cp == 0xFF) {
      cp = 0x178;
    }
    appendCodePoint(cp, out);
  }
  return out;
}

HeaderOutcome checkHeader(const std::array<Cell, H + 1>& cells) {
  for (std::uint32_t column : {A, B, C, F, G, H}) {
    if (isEmptyCell(cells[column])) return Refusal::of(MessageId::Emptyline_deel1);
  }
  if (isEmptyCell(cells[D]) && isEmptyCell(cells[E])) {
    return Refusal::of(MessageId::Emptyline_deel2);
  }

  if (std::holds_alternative<DateTime>(cells[A].value)) {
    return refusalAt(MessageId::DatumInPlaatsVanRszNummer, A);
  }
  // A formula without result is not judged here: its value is unknown.
  for (std::uint32_t column : {B, C}) {
    if (!cells[column].formulaWithoutResult &&
        !std::holds_alternative<DateTime>(cells[column].value)) {
      return refusalAt(MessageId::GeenDatum, column);
    }
  }
  for (std::uint32_t column = A; column <= H; ++column) {
    if (cells[column].formulaWithoutResult) {
      return refusalAt(MessageId::FormuleZonderWaarde, column);
    }
  }

  HeaderFields fields;
  fields.stamnr = cells[A].value;
  fields.van = dateText(cells[B].value);
  fields.tot = dateText(cells[C].value);
  const bool hasD = !isEmpty(cells[D].value);
  const bool hasE = !countsAsNothing(cells[E].value);
  if (hasD) fields.referentie = cellText(cells[D].value);
  if (hasE) fields.referentie += cellText(cells[E].value);
  fields.filenr = cells[F].value;
  fields.Bestandstype = upperCase(cellText(cells[G].value));
  fields.IdVerzender = cellText(cells[H].value);

  if (!fitsInFileName(fields.IdVerzender)) return refusalAt(MessageId::TekensInBestandsnaam, H);
  if (!fitsInFileName(fields.Bestandstype)) return refusalAt(MessageId::TekensInBestandsnaam, G);
  if (std::holds_alternative<DateTime>(fields.filenr) ||
      !fitsInFileName(sequenceText(startingSequence(fields.filenr)))) {
    return refusalAt(MessageId::TekensInBestandsnaam, F);
  }

  if (!xmlCanCarry(cellText(fields.stamnr))) return refusalAt(MessageId::TekensInXml, A);
  if (hasD && !xmlCanCarry(cellText(cells[D].value))) return refusalAt(MessageId::TekensInXml, D);
  if (hasE && !xmlCanCarry(cellText(cells[E].value))) return refusalAt(MessageId::TekensInXml, E);
  return fields;
}

}  // namespace

bool countsAsNothing(const CellValue& value) {
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Empty>) return true;
        if constexpr (std::is_same_v<T, WholeNumber>) return v.digits == "0";
        if constexpr (std::is_same_v<T, FractionalNumber>) return v.value == 0.0;
        if constexpr (std::is_same_v<T, Text>) return v.text.empty();
        if constexpr (std::is_same_v<T, DateTime>) return false;
        if constexpr (std::is_same_v<T, TruthValue>) return !v.value;
      },
      value);
}

Result<HeaderOutcome> readHeader(SheetRows& rows) {
  std::array<Cell, H + 1> cells{};
  for (;;) {
    auto next = rows.next();
    if (!next.ok()) return std::move(next).error();
    std::optional<Row>& row = *next;
    if (!row) break;
    if (row->number < kHeaderRow) continue;
    if (row->number > kHeaderRow) {
      rows.putBack(std::move(*row));
      break;
    }
    for (Cell& cell : row->cells) {
      if (cell.column >= A && cell.column <= H) cells[cell.column] = std::move(cell);
    }
    break;
  }
  return checkHeader(cells);
}

}  // namespace tv
