#pragma once

// Why the conversion refuses a workbook: which message to show and the place
// it names. Refusals are values, never errors: the workbook is at fault, not
// the platform, and the user can mend it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "xlsx/cell_value.h"

namespace tv {

// `value` is what the named cell holds, as stored, for the user to see.
enum class MessageId {
  Emptyline_deel1,               // A2, B2, C2, F2, G2 or H2 empty: `emptyCells` names each
  Emptyline_deel2,               // D2 and E2 both empty
  Emptyline,                     // a single empty row among the person rows: `row`, and whether
                                 // `rowStored` (the sheet keeps cells there, formatting only)
  GeenExcelBestand,              // the workbook cannot be opened or read: `unreadable`, `detail`
  GeenDatum,                     // `cell` (B2 or C2) holds `value`, no date-time
  DatumInPlaatsVanRszNummer,     // A2 holds the date-time `value`
  DatumInPlaatsVanVolgnummer,    // F2 holds the date-time `value`
  RijksregisternummerOntbreekt,  // person row `row` has nothing in column A
  FormuleZonderWaarde,           // `cell` holds a formula without stored result
  TekensInBestandsnaam,          // `cell` holds `value`, with characters no file name may hold
  TekensInXml,                   // `cell` holds `value`, with characters XML 1.0 cannot carry
  GeenVolgnummer,                // F2 holds `value`, which cannot be counted on, and
                                 // `fileName` exists
  WerkbladLeeg,  // the worksheet read, `sheetName`, holds nothing the run reads (nothing
                 // in row 2, no person), and the workbook has `worksheetCount` worksheets
};

// Why a workbook could not be read, as far as the user can act on it.
enum class Unreadable {
  kCannotOpen,         // missing, or the system would not open it
  kNotAWorkbook,       // not a zip, or no workbook inside
  kDamaged,            // a broken zip or broken XML
  kTooLarge,           // beyond one of the reader's limits
  kProtectedOrOldXls,  // a compound document: password-protected, or the older .xls format
};

struct Refusal {
  MessageId id = MessageId::Emptyline;
  std::string cell;                              // "B2"; for the messages that name a cell
  CellValue value;                               // what `cell` holds
  std::uint32_t row = 0;                         // for RijksregisternummerOntbreekt, Emptyline
  bool rowStored = false;                        // for Emptyline
  std::vector<std::string> emptyCells;           // for Emptyline_deel1: "A2", "F2", ...
  std::string fileName;                          // for GeenVolgnummer
  std::string sheetName;                         // for WerkbladLeeg
  std::size_t worksheetCount = 0;                // for WerkbladLeeg
  Unreadable unreadable = Unreadable::kDamaged;  // for GeenExcelBestand
  std::string detail;  // for GeenExcelBestand: the reader's account in English, may be empty

  static Refusal of(MessageId id) {
    Refusal refusal;
    refusal.id = id;
    return refusal;
  }
  static Refusal atCell(MessageId id, std::string cell, CellValue value = {}) {
    Refusal refusal = of(id);
    refusal.cell = std::move(cell);
    refusal.value = std::move(value);
    return refusal;
  }
  static Refusal atRow(MessageId id, std::uint32_t row) {
    Refusal refusal = of(id);
    refusal.row = row;
    return refusal;
  }
  static Refusal forFile(MessageId id, std::string fileName, CellValue value = {}) {
    Refusal refusal = of(id);
    refusal.fileName = std::move(fileName);
    refusal.value = std::move(value);
    return refusal;
  }
  static Refusal emptyFields(std::vector<std::string> cells) {
    Refusal refusal = of(MessageId::Emptyline_deel1);
    refusal.emptyCells = std::move(cells);
    return refusal;
  }
  static Refusal emptyRow(std::uint32_t row, bool stored) {
    Refusal refusal = atRow(MessageId::Emptyline, row);
    refusal.rowStored = stored;
    return refusal;
  }
  static Refusal emptySheet(std::string sheetName, std::size_t worksheetCount) {
    Refusal refusal = of(MessageId::WerkbladLeeg);
    refusal.sheetName = std::move(sheetName);
    refusal.worksheetCount = worksheetCount;
    return refusal;
  }
  static Refusal unreadableWorkbook(Unreadable why, std::string detail) {
    Refusal refusal = of(MessageId::GeenExcelBestand);
    refusal.unreadable = why;
    refusal.detail = std::move(detail);
    return refusal;
  }

  friend bool operator==(const Refusal&, const Refusal&) = default;
};

}  // namespace tv
