#pragma once

// The predicates that the reading of row 2, the person walk and the document
// share. Pure: each looks at the text it is given and nothing else.

#include <string_view>

namespace tv {

// True when `text` is well-formed UTF-8 made only of characters XML 1.0
// allows: tab, line feed, carriage return, and from U+0020 on, except the
// surrogates, U+FFFE and U+FFFF.
bool xmlCanCarry(std::string_view text);

// True when `text` is made only of blanks, tabs and line breaks (or is empty).
bool isWhiteSpace(std::string_view text);

// True when `part` may stand in a file name on every desktop the tool serves:
// well-formed UTF-8 without "/", "\", control characters or any of < > : " | ? *.
bool fitsInFileName(std::string_view part);

}  // namespace tv
