#pragma once

// Qt's own texts in the window's language: the file dialog ("Zoeken in",
// "Openen"; "Regarder dans", "Ouvrir") and the boxes' buttons ("Annuleren",
// "Annuler"). From the translations installed with Qt; without them, Qt's
// texts stay English and nothing else changes.

#include <QString>
#include <string_view>

class QCoreApplication;

namespace tv {

// Installs Qt's translation "qtbase_<language>" ("nl", "fr") from `folder`
// (by default Qt's own translations folder) into `application`, which owns
// it from then on. Returns false, with nothing installed, when `folder` has
// none.
bool installQtTranslations(QCoreApplication& application, std::string_view language,
                           const QString& folder);
bool installQtTranslations(QCoreApplication& application, std::string_view language);

}  // namespace tv
