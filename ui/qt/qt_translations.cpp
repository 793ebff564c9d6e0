/*
 * Loads Qt's base translation for a language and installs it in the application; the shorter
 * overload fills in Qt's own translations folder.
 */
#include "ui/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tv {

bool installQtTranslations(QCoreApplication& application, std::string_view language,
                           const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  const QString name = QStringLiteral("qtbase_") +
                       QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size()));
  if (!translator->load(name, folder)) return false;
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  // installTranslator does not take ownership, so the application becomes the parent here. On the
  // earlier returns the unique_ptr deletes the translator.
  translator.release()->setParent(&application);
  return true;
}

bool installQtTranslations(QCoreApplication& application, std::string_view language) {
  return installQtTranslations(application, language,
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace tv
