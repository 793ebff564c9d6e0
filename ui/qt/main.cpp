// tessavir: the window. Choose a workbook, get the Dimona file pair beside it.
//   tessavir [WORKBOOK]   the window; a workbook given counts as chosen in it
//   tessavir --version

#include <QApplication>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "texts/language_choice.h"
#include "texts/texts.h"
#include "ui/core/app.h"
#include "ui/core/program_arguments.h"
#include "ui/core/run_ending.h"
#include "ui/core/window_texts.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_front.h"
#include "ui/qt/qt_translations.h"

namespace {

// The arguments after the program's name, as the system gave them.
std::vector<std::filesystem::path> argumentsOf(int argc, char* argv[]) {
  std::vector<std::filesystem::path> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

void reportUnexpected(const std::string& what) {
  const std::string line = "tessavir: " + std::string(tv::tr(tv::texts::kUnexpectedFailure)) + what + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
  tv::useLanguage(tv::requestedLanguage());
  // Answered before any window or display is needed.
  if (tv::readProgramArguments(argumentsOf(argc, argv)).version) {
    std::puts("tessavir " TESSAVIR_VERSION);
    return 0;
  }
  try {
    // Takes Qt's own options (-platform, -style, ...) out of argc and argv.
    QApplication application(argc, argv);
    // Without them, Qt's own texts stay English.
    tv::installQtTranslations(application, tv::languageInUse());
    tv::QtDialogs dialogs;
    tv::QtFront front(dialogs);
    return tv::runApp(front, tv::programCalls(),
                      tv::readProgramArguments(argumentsOf(argc, argv)).workbooks);
  } catch (const std::exception& failure) {
    reportUnexpected(failure.what());
  } catch (...) {
    reportUnexpected(std::string(tv::tr(tv::texts::kUnknownCause)));
  }
  return tv::kExitUnexpected;
}
