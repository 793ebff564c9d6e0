/*
 * Reads row 2 of the sheet and turns it into the header's fields, or into nothing when a problem
 * refuses it. readHeader() collects the cells of columns A to H; checkHeader() runs the checks
 * over them and tells each problem to the sink through Row2Checks, which remembers whether a
 * refusal was among them. A refusal does not end the checking, so one run reports them all, while
 * the checks that warn see only values in a form they can judge.
 */
#include "conversion/header_fields.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "base/xml_characters.h"
#include "conversion/checks.h"
#include "conversion/sheet_layout.h"

namespace tv {
namespace {

using sheet::kHeaderRow;
using enum sheet::Column;

using Cells = std::array<Cell, sheet::kLastHeaderColumn + 1>;

// A formula without result is not empty here: it gets a refusal of its own, and would otherwise be
// reported twice.
bool isEmptyCell(const Cell& cell) { return isEmpty(cell.value) && !cell.formulaWithoutResult; }

std::string reference(std::uint32_t column) { return cellReference(column, kHeaderRow); }

// A refusal naming the cell and what it holds.
Refusal refusalAt(MessageId id, std::uint32_t column, const Cells& cells) {
  return Refusal::atCell(id, reference(column), cells[column].value);
}

template <class T>
bool holds(const Cell& cell) {
  return std::holds_alternative<T>(cell.value);
}

// "YYYY-MM-DD". REQUIRES: `value` holds a DateTime.
std::string dateText(const CellValue& value) {
  const auto& date = std::get<DateTime>(value);
  char text[32];
  // 7 March 2024 gives "2024-03-07"; the zeros keep such texts in the order of the days, which
  // comparing them with earlier files relies on.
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
      // A byte that starts no valid code point is copied as it stands.
      out += text[at];
      continue;
    }
    // In both ranges the capital lies 0x20 lower: 0xE9 (é) becomes 0xC9 (É). 0xF7 is the division
    // sign, which has no capital, and 0xDF (ß) falls outside the range and stays.
    if ((cp >= U'a' && cp <= U'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) {
      cp -= 0x20;
    } else if (cp == 0xFF) {
      // The capital of ÿ lies outside Latin-1, so the fixed distance does not hold for it.
      cp = 0x178;
    }
    appendCodePoint(cp, out);
  }
  return out;
}

// Tells `found` each problem of row 2, and remembers whether one refuses it.
class Row2Checks {
 public:
  Row2Checks(const Cells& cells, ProblemSink& found) : cells_(cells), found_(found) {}

  bool refused() const { return refused_; }

  void refuse(Refusal refusal) {
    refused_ = true;
    found_.refuse(std::move(refusal));
  }
  // Takes an optional so that a check's answer can be passed straight on; nothing happens when it
  // is empty.
  void warn(std::optional<Warning> warning) {
    if (warning) found_.warn(std::move(*warning));
  }

  // The cell holds a value: it is neither empty nor a formula without result.
  bool hasValue(std::uint32_t column) const { return !isEmpty(cells_[column].value); }

 private:
  const Cells& cells_;
  ProblemSink& found_;
  bool refused_ = false;
};

std::optional<HeaderFields> checkHeader(const Cells& cells, int runYear, ProblemSink& found) {
  Row2Checks row(cells, found);
  const auto value = [&](std::uint32_t column) -> const CellValue& { return cells[column].value; };

  // The required cells that are empty share one refusal naming them all. D and E are left out,
  // because one of the two is enough.
  std::vector<std::string> emptyCells;
  for (std::uint32_t column : {A, B, C, F, G, H}) {
    if (isEmptyCell(cells[column])) emptyCells.push_back(reference(column));
  }
  if (!emptyCells.empty()) row.refuse(Refusal::emptyFields(std::move(emptyCells)));
  const bool noReference = isEmptyCell(cells[D]) && isEmptyCell(cells[E]);
  if (noReference) row.refuse(Refusal::of(MessageId::Emptyline_deel2));

  const bool stamnrIsDate = holds<DateTime>(cells[A]);
  if (stamnrIsDate) row.refuse(refusalAt(MessageId::DatumInPlaatsVanRszNummer, A, cells));
  for (std::uint32_t column : {B, C}) {
    if (row.hasValue(column) && !holds<DateTime>(cells[column])) {
      row.refuse(refusalAt(MessageId::GeenDatum, column, cells));
    }
  }
  for (std::uint32_t column = A; column <= H; ++column) {
    if (cells[column].formulaWithoutResult) {
      row.refuse(Refusal::atCell(MessageId::FormuleZonderWaarde, reference(column)));
    }
  }

  const std::string idVerzender = cellText(value(H));
  // Put in upper case before the checks, so that what is tested is the text the fields will carry.
  const std::string bestandstype = upperCase(cellText(value(G)));
  const bool senderFits = fitsInFileName(idVerzender);
  const bool typeFits = fitsInFileName(bestandstype);
  if (row.hasValue(H) && !senderFits) {
    row.refuse(refusalAt(MessageId::TekensInBestandsnaam, H, cells));
  }
  if (row.hasValue(G) && !typeFits) {
    row.refuse(refusalAt(MessageId::TekensInBestandsnaam, G, cells));
  }
  // A date-time is no sequence number, whether or not its text would fit.
  // Padding the sequence text with zeros never makes it fit or not.
  const bool filenrIsDate = holds<DateTime>(cells[F]);
  // A date counts as fitting here, so that it draws only the refusal for dates and not the one for
  // characters as well.
  const bool filenrFits = filenrIsDate || fitsInFileName(cellText(value(F)));
  if (filenrIsDate) row.refuse(refusalAt(MessageId::DatumInPlaatsVanVolgnummer, F, cells));
  if (row.hasValue(F) && !filenrFits) {
    row.refuse(refusalAt(MessageId::TekensInBestandsnaam, F, cells));
  }

  const bool hasD = row.hasValue(D);
  // D counts whenever it holds a value, E only when it is more than a zero, false or an empty
  // text: "AB" in D with 0 in E gives the reference "AB".
  const bool hasE = !countsAsNothing(value(E));
  const std::string textD = hasD ? cellText(value(D)) : std::string();
  const std::string textE = hasE ? cellText(value(E)) : std::string();
  // appendForm() requires texts that XML can carry; for the header's texts that is settled here.
  // The dates need no such test, as dateText() makes them.
  const bool stamnrCarried = xmlCanCarry(cellText(value(A)));
  const bool dCarried = xmlCanCarry(textD);
  const bool eCarried = xmlCanCarry(textE);
  if (row.hasValue(A) && !stamnrCarried) row.refuse(refusalAt(MessageId::TekensInXml, A, cells));
  if (!dCarried) row.refuse(refusalAt(MessageId::TekensInXml, D, cells));
  if (!eCarried) row.refuse(refusalAt(MessageId::TekensInXml, E, cells));
  const std::string referentie = textD + textE;

  // A number already refused as a date or for its characters gets no warning on top.
  if (row.hasValue(A) && !stamnrIsDate && stamnrCarried) row.warn(checkStamnr(value(A)));
  // Null when the cell holds no date, so the period is checked only between two real dates.
  const auto* van = std::get_if<DateTime>(&value(B));
  const auto* tot = std::get_if<DateTime>(&value(C));
  if (van != nullptr) row.warn(checkDate(*van, "B2", runYear));
  if (tot != nullptr) row.warn(checkDate(*tot, "C2", runYear));
  if (van != nullptr && tot != nullptr) row.warn(checkPeriod(*van, *tot));
  // Judged only when both parts are known: a formula without result would leave the reference
  // incomplete and the warning misleading.
  if (!noReference && !cells[D].formulaWithoutResult && !cells[E].formulaWithoutResult &&
      dCarried && eCarried) {
    row.warn(checkReferentie(referentie));
  }
  if (row.hasValue(F) && !filenrIsDate && filenrFits) row.warn(checkFilenr(value(F)));
  if (row.hasValue(G) && typeFits) row.warn(checkBestandstype(bestandstype, cellText(value(G))));
  if (row.hasValue(H) && senderFits) row.warn(checkIdVerzender(idVerzender));

  // Past this point B and C are sure to hold a DateTime, which dateText() requires: empty cells,
  // formulas without result and other kinds of value were all refused above.
  if (row.refused()) return std::nullopt;
  HeaderFields fields;
  fields.stamnr = value(A);
  fields.van = dateText(value(B));
  fields.tot = dateText(value(C));
  fields.referentie = referentie;
  fields.filenr = value(F);
  fields.Bestandstype = bestandstype;
  fields.IdVerzender = idVerzender;
  return fields;
}

}  // namespace

bool countsAsNothing(const CellValue& value) {
  // The number 0 counts as nothing, but the text "0" does not: a text has to be empty. A date
  // always counts as something.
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

Result<std::optional<HeaderFields>> readHeader(SheetRows& rows, int runYear, ProblemSink& found) {
  // All empty at first, so a sheet without row 2 is refused in the same way as one whose row 2 is
  // blank.
  Cells cells{};
  for (;;) {
    auto next = rows.next();
    if (!next.ok()) return std::move(next).error();
    std::optional<Row>& row = *next;
    if (!row) break;
    if (row->number < kHeaderRow) continue;
    if (row->number > kHeaderRow) {
      // Row 2 is missing and this is a later row; it goes back so that whoever reads `rows` next
      // still gets it.
      rows.putBack(std::move(*row));
      break;
    }
    for (Cell& cell : row->cells) {
      // Cells beyond H are ignored; the test also keeps the index within the array.
      if (cell.column >= A && cell.column <= H) cells[cell.column] = std::move(cell);
    }
    break;
  }
  return checkHeader(cells, runYear, found);
}

}  // namespace tv
