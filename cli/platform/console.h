#pragma once

// Standard output and standard error as the program writes them: UTF-8
// text, byte for byte where it goes to a file or a pipe, and shown as the
// characters it stands for on a Windows console.

#include <cstdio>
#include <string_view>

namespace tv::cli {

// Readies standard output and error before anything is written: on Windows
// their bytes pass unchanged ("\n" stays "\n", as on POSIX systems).
void prepareStandardStreams();

// Writes the UTF-8 `text` to `stream` (stdout or stderr). On a Windows
// console the text goes through the console's own UTF-16 writing, so Dutch
// letters and names in any script show right whatever its code page.
void writeText(std::FILE* stream, std::string_view text);

}  // namespace tv::cli
