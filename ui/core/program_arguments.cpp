/*
 * Splits off a lone version option; any other list of arguments, even an empty one, passes on
 * whole as files.
 */
#include "ui/core/program_arguments.h"

#include <utility>

namespace tv {

ProgramRequest readProgramArguments(std::vector<std::filesystem::path> arguments) {
  if (arguments.size() == 1 && arguments.front() == std::filesystem::path(kVersionOption)) {
    return {.version = true, .workbooks = {}};
  }
  return {.version = false, .workbooks = std::move(arguments)};
}

}  // namespace tv
