/*
 * Turns the toolkit's callbacks into one road from arguments to exit status, with exceptions from
 * the toolkit's start and the run ending as a reported message.
 */
#include "ui/core/window_program.h"

#include <exception>
#include <string>

#include "texts/language_choice.h"
#include "texts/texts.h"
#include "ui/core/program_arguments.h"
#include "ui/core/run_ending.h"
#include "ui/core/window_texts.h"

namespace tv {
namespace {

Message unexpectedFailure(std::string_view what) {
  return {std::string(tr(texts::kUnexpectedFailureTitle)),
          std::string(tr(texts::kUnexpectedFailure)) + std::string(what)};
}

}  // namespace

int runWindowProgram(const WindowProgram& program, const AppCalls& calls) {
  // Comes before the toolkit starts, as no other thread may read texts during the switch, and the
  // failure messages below depend on it through tr().
  useLanguage(requestedLanguage());
  if (readProgramArguments(program.arguments()).version) {
    program.print("tessavir " + std::string(program.version) + "\n");
    return 0;
  }
  try {
    return program.withFront([&](WindowFront& front) {
      return runApp(front, calls, readProgramArguments(program.arguments()).workbooks);
    });
  } catch (const std::exception& failure) {
    program.reportUnexpected(unexpectedFailure(failure.what()));
  } catch (...) {
    program.reportUnexpected(unexpectedFailure(tr(texts::kUnknownCause)));
  }
  // Reached only from a catch, since the try block returns the run's own status.
  return kExitUnexpected;
}

}  // namespace tv
