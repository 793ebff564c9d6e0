#pragma once

// Qt's own texts in Dutch: the file dialog ("Zoeken in", "Openen") and the
// boxes' buttons ("Annuleren"). From the translations installed with Qt;
// without them, Qt's texts stay English and nothing else changes.

#include <QString>

class QCoreApplication;

namespace tv {

// Installs Qt's Dutch translation "qtbase_nl" from `folder` (by default
// Qt's own translations folder) into `application`, which owns it from then
// on. Returns false, with nothing installed, when `folder` has none.
bool installQtDutchTranslations(QCoreApplication& application, const QString& folder);
bool installQtDutchTranslations(QCoreApplication& application);

}  // namespace tv
