/*
 * Passes the text's bytes to the stream unchanged, with nothing to prepare.
 */
#include "cli/platform/console.h"

namespace tv::cli {

void prepareStandardStreams() {}

void writeText(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace tv::cli
