#pragma once

// Where the conversion finds what it reads on the worksheet: row 2 holds what
// every declaration of the batch shares, in columns A to H; from row 6 on,
// each row is one person, in columns A to D.

#include <cstdint>

namespace tv::sheet {

inline constexpr std::uint32_t kHeaderRow = 2;
inline constexpr std::uint32_t kFirstPersonRow = 6;

// The columns by their letters, numbered as the reader numbers them.
enum Column : std::uint32_t { A = 1, B, C, D, E, F, G, H };

inline constexpr Column kLastHeaderColumn = H;
inline constexpr Column kLastPersonColumn = D;

}  // namespace tv::sheet
