#pragma once

// Why the conversion refuses a workbook: which message to show and the place
// it names. Refusals are values, never errors: the workbook is at fault, not
// the platform, and the user can mend it.

#include <cstdint>
#include <string>
#include <utility>

namespace tv {

enum class MessageId {
  Emptyline_deel1,               // A2, B2, C2, F2, G2 or H2 empty
  Emptyline_deel2,               // D2 and E2 both empty
  Emptyline,                     // a single empty row among the person rows
  GeenExcelBestand,              // the workbook cannot be opened or read: `unreadable`, `detail`
  GeenDatum,                     // `cell` (B2 or C2) holds no date-time
  DatumInPlaatsVanRszNummer,     // A2 holds a date-time
  RijksregisternummerOntbreekt,  // person row `row` has nothing in column A
  FormuleZonderWaarde,           // `cell` holds a formula without stored result
  TekensInBestandsnaam,          // `cell` holds characters no file name may hold
  TekensInXml,                   // `cell` holds characters XML 1.0 cannot carry
  GeenVolgnummer,                // F2 cannot be counted on and `fileName` exists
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
  std::uint32_t row = 0;                         // for RijksregisternummerOntbreekt
  std::string fileName;                          // for GeenVolgnummer
  Unreadable unreadable = Unreadable::kDamaged;  // for GeenExcelBestand
  std::string detail;  // for GeenExcelBestand: the reader's account in English, may be empty

  static Refusal of(MessageId id) {
    Refusal refusal;
    refusal.id = id;
    return refusal;
  }
  static Refusal atCell(MessageId id, std::string cell) {
    Refusal refusal = of(id);
    refusal.cell = std::move(cell);
    return refusal;
  }
  static Refusal atRow(MessageId id, std::uint32_t row) {
    Refusal refusal = of(id);
    refusal.row = row;
    return refusal;
  }
  static Refusal forFile(MessageId id, std::string fileName) {
    Refusal refusal = of(id);
    refusal.fileName = std::move(fileName);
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
