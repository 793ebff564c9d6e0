// tessavir: the window. Choose a workbook, get the Dimona file pair beside it.
//   tessavir [WORKBOOK]   the window; a workbook given counts as chosen in it
//   tessavir --version

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/texts.h"
#include "ui/core/app.h"
#include "ui/core/window_program.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_front.h"
#include "ui/qt/qt_translations.h"

int main(int argc, char* argv[]) {
  return tv::runWindowProgram(
      {
          .version = TESSAVIR_VERSION,
          // argv as it stands: without Qt's own options (-platform, -style,
          // ...) once the QApplication has taken them out.
          .arguments =
              [&] {
                std::vector<std::filesystem::path> arguments;
                for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
                return arguments;
              },
          .print = [](std::string_view line) { std::fputs(std::string(line).c_str(), stdout); },
          .withFront =
              [&](const std::function<int(tv::WindowFront&)>& run) {
                QApplication application(argc, argv);
                // Without them, Qt's own texts stay English.
                tv::installQtTranslations(application, tv::languageInUse());
                tv::QtDialogs dialogs;
                tv::QtFront front(dialogs);
                return run(front);
              },
          .reportUnexpected =
              [](const tv::Message& failure) {
                std::fputs(("tessavir: " + failure.text + "\n").c_str(), stderr);
              },
      },
      tv::programCalls());
}
