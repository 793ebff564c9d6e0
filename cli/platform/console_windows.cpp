// Standard output and error on Windows: binary, and on a console through
// WriteConsoleW.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "base/wide_text.h"
#include "cli/platform/console.h"

namespace tv::cli {
namespace {

// The most characters one WriteConsoleW call is given.
constexpr std::size_t kMostPerWrite = 8192;

// The console `stream` writes to, or nullptr when it writes elsewhere. A
// console opened for writing alone (as a shell opens "CON" for "> CON") does
// not tell its mode; writing nothing to it tells it from other devices.
HANDLE findConsole(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return handle;
  DWORD written = 0;
  if (GetFileType(handle) == FILE_TYPE_CHAR && WriteConsoleW(handle, L"", 0, &written, nullptr)) {
    return handle;
  }
  return nullptr;
}

// The same, asked of the system once for each standard stream.
HANDLE consoleOf(std::FILE* stream) {
  static const HANDLE output = findConsole(stdout);
  static const HANDLE error = findConsole(stderr);
  if (stream == stdout) return output;
  if (stream == stderr) return error;
  return findConsole(stream);
}

void writeConsole(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    std::size_t piece = std::min(text.size(), kMostPerWrite);
    // Never part a surrogate pair between two writes.
    if (piece < text.size() && IS_HIGH_SURROGATE(text[piece - 1])) --piece;
    DWORD written = 0;
    if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(piece), &written, nullptr) ||
        written == 0) {
      return;  // a console that takes nothing more is left as it is
    }
    text.remove_prefix(written);
  }
}

}  // namespace

void prepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void writeText(std::FILE* stream, std::string_view text) {
  if (const HANDLE console = consoleOf(stream)) {
    std::fflush(stream);  // what the C library still holds comes first
    writeConsole(console, wideFromUtf8(text));
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace tv::cli
