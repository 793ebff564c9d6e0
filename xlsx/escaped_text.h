#pragma once

// Text as workbooks store it, with characters XML cannot carry written as
// "_xHHHH_" (a UTF-16 code unit in hex): "_x000D_" is a carriage return,
// "_x005F_" an underscore, so "_x005F_x000D_" is the literal text "_x000D_".

#include <string>
#include <string_view>

namespace tv {

// Appends `text` to `out` with every escape decoded to UTF-8. A surrogate
// pair of escapes becomes one character; a lone surrogate stays as written.
// Never makes the text longer.
void appendUnescaped(std::string_view text, std::string& out);

}  // namespace tv
