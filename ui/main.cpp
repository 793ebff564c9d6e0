// tessavir: the window. Choose a workbook, get the Dimona file pair beside it.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>
#include <thread>

#include "conversion/conversion_run.h"
#include "conversion/run_stamp.h"
#include "ui/app.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_translations.h"

namespace {

// Exit status when something unforeseen stopped the program.
constexpr int kExitUnexpected = 3;

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before any window or display is needed.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::puts("tessavir " TESSAVIR_VERSION);
    return 0;
  }
  try {
    QApplication application(argc, argv);
    tv::installQtDutchTranslations(application);  // without them, Qt's own texts stay English
    tv::QtDialogs dialogs;
    const tv::AppCalls calls{
        .runConversion =
            [](const std::filesystem::path& workbook) {
              return tv::runConversion(workbook, tv::takeRunStamp());
            },
        .successMessage = [](const tv::RunOutcome& outcome) { return tv::successMessage(outcome); },
        .pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); },
    };
    return tv::runApp(dialogs, calls);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tessavir: unexpected failure: %s\n", failure.what());
  } catch (...) {
    std::fprintf(stderr, "tessavir: unexpected failure\n");
  }
  return kExitUnexpected;
}
