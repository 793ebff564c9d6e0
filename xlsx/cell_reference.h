#pragma once

// Cell positions written as "AB12".

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

inline constexpr std::uint32_t kMaxRow = 1'048'576;
inline constexpr std::uint32_t kMaxColumn = 16'384;  // XFD

struct CellPosition {
  std::uint32_t column = 0;  // 1 = A
  std::uint32_t row = 0;     // 1-based
};

struct ParsedReference {
  enum class Problem {
    kNone,
    kMalformed,      // not letters followed by digits
    kColumnTooFar,   // a column beyond XFD
    kRowOutOfRange,  // row 0 or beyond kMaxRow
  };
  Problem problem = Problem::kNone;
  CellPosition position;  // valid when problem == kNone
};

// Parses a reference such as "B2" or "XFD1048576": one to three letters
// (either case) and a decimal row number, nothing else.
ParsedReference parseCellReference(std::string_view text);

// "A", "Z", "AA", ... "XFD". REQUIRES: 1 <= column <= kMaxColumn.
void appendColumnName(std::uint32_t column, std::string& out);

// "A1"-style name of a cell: cellReference(2, 2) == "B2". REQUIRES: 1 <= column <= kMaxColumn.
std::string cellReference(std::uint32_t column, std::uint32_t row);

}  // namespace tv
