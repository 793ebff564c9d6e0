/*
 * Creates the shared QApplication on the first call; later calls find it and return.
 */
#include "tests/ui/qt/qt_application.h"

#include <QApplication>
#include <QByteArray>

namespace tv::testing {

void ensureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  // QApplication refers to argc and argv for its whole lifetime, so they are static.
  static int argc = 1;
  static char name[] = "tessavir_ui_qt_tests";
  static char* argv[] = {name, nullptr};
  // Lives until the test program ends.
  new QApplication(argc, argv);
}

}  // namespace tv::testing
