#pragma once

// What the conversion warns about: a workbook it converts, but that Dimona
// will most likely refuse, or that most likely does not say what the user
// meant. Warnings are values like refusals; the files are still written.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace tv {

enum class WarningId {
  RszNummerOngeldig,       // A2 not 1 to 9 digits from 100006 to 199999934: `value` its text
  RszNummerControlegetal,  // A2 of the right form whose check digits are wrong: `value`
  RszNummerVoorlopig,      // A2 a provisional number, 10 digits from 5 on: `value`
  DatumTeVroeg,            // `cell` (B2 or C2) a date before 1920: `value` "DD/MM/YYYY"
  DatumTeVer,              // `cell` a date after the year ten years from the run: `value`
  EindeVoorBegin,          // C2's date before B2's: `value` C2's date
  ReferentieLeeg,          // D2 and E2 make an empty reference
  ReferentieTeLang,        // D2 and E2 make a reference of more than 20 characters: `value`
  BestandstypeOnbekend,    // G2 in upper case neither "T" nor "R": `value` that text
  AfzenderGeenZesCijfers,  // H2 not six digits: `value` its text
  RijksregisternummerGeenElfCijfers,  // `cell` in column A not 11 digits: `value` its text
  RijksregisternummerControlegetal,   // `cell` 11 digits whose check digits are wrong: `value`
  RijksregisternummerAangevuld,       // `cell` `value` 10 digits, declared with its lost
                                      // leading zero restored: `becomes` the 11 digits
  RijksregisternummerDubbel,          // `row` declares `value` that `firstRow` declared before
  AardVanTewerkstelling,      // `cell` in column D neither "Arbeider" nor "Bediende", declared as
                              // an employee: `value` its text
  AardVanTewerkstellingLeeg,  // `cell` in column D empty, declared as an employee
  VolgnummerGeenGeheelGetal,  // F2 not a whole number of at least 1: `value` its text,
                              // `becomes` the sequence text the file names get
  PersonenNaLegeRijen,        // rows `row` to `lastRow` hold persons below the empty rows
                              // `emptyRows` that ended the walk; they are not declared
  GeenPersonen,               // no person row at all; `emptyRows` the two empty rows that
                              // ended the walk when persons stand below them
  AlAangegeven,  // `row` declares `value`, whom the earlier data file `file` declares
                 // for the same employer and an overlapping period
};

struct Warning {
  WarningId id = WarningId::GeenPersonen;
  std::string cell;            // "A8"; for the warnings that name a cell
  std::uint32_t row = 0;       // for RijksregisternummerDubbel, PersonenNaLegeRijen,
                               // AlAangegeven
  std::uint32_t firstRow = 0;  // for RijksregisternummerDubbel
  std::uint32_t lastRow = 0;   // for PersonenNaLegeRijen
  std::array<std::uint32_t, 2> emptyRows = {};  // for PersonenNaLegeRijen, GeenPersonen
  std::string value;                            // the text the warning quotes
  std::string becomes;  // what the value becomes in the files, where the warning says so
  std::string file;     // for AlAangegeven

  static Warning of(WarningId id) {
    Warning warning;
    warning.id = id;
    return warning;
  }
  static Warning atCell(WarningId id, std::string cell, std::string value = {}) {
    Warning warning = of(id);
    warning.cell = std::move(cell);
    warning.value = std::move(value);
    return warning;
  }
  static Warning duplicate(std::uint32_t row, std::uint32_t firstRow, std::string number) {
    Warning warning = of(WarningId::RijksregisternummerDubbel);
    warning.row = row;
    warning.firstRow = firstRow;
    warning.value = std::move(number);
    return warning;
  }

  static Warning declaredBefore(std::uint32_t row, std::string number, std::string file) {
    Warning warning = of(WarningId::AlAangegeven);
    warning.row = row;
    warning.value = std::move(number);
    warning.file = std::move(file);
    return warning;
  }

  static Warning personsBelow(std::array<std::uint32_t, 2> emptyRows, std::uint32_t firstRow,
                              std::uint32_t lastRow) {
    Warning warning = of(WarningId::PersonenNaLegeRijen);
    warning.emptyRows = emptyRows;
    warning.row = firstRow;
    warning.lastRow = lastRow;
    return warning;
  }

  friend bool operator==(const Warning&, const Warning&) = default;
};

}  // namespace tv
