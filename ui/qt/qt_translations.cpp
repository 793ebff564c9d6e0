#include "ui/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tv {

bool installQtDutchTranslations(QCoreApplication& application, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_nl"), folder)) return false;
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  translator.release()->setParent(&application);
  return true;
}

bool installQtDutchTranslations(QCoreApplication& application) {
  return installQtDutchTranslations(application,
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace tv
