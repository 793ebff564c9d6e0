/*
 * Checks that installQtTranslations() makes Qt's own dialog texts read Dutch or French, and that
 * it reports failure and installs nothing when the folder holds no translations. Lookups go
 * through QCoreApplication::translate(), which asks the translators installed in the one shared
 * application. The fixture therefore removes them after each test.
 */
#include "ui/qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "tests/support/temp_dir.h"
#include "tests/ui/qt/qt_application.h"

namespace tv {
namespace {

// Removes the translators a test installed: the application is shared.
void removeTranslators() {
  // The translators are found as children of the application. findChildren() returns a separate
  // list, so deleting a child doesn't disturb the loop.
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    delete translator;  // a translator removes itself from the application
  }
}

class QtTranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
  void TearDown() override { removeTranslators(); }
};

// Texts of Qt's own dialogs and buttons: (context, English, Dutch, French).
struct QtText {
  const char* context;
  const char* english;
  const char* dutch;
  const char* french;
};

// The ampersand marks the shortcut letter and is part of the lookup key, so "File name:" without
// it would not be found.
const QtText kQtTexts[] = {
    {"QPlatformTheme", "Cancel", "Annuleren", "Annuler"},
    {"QPlatformTheme", "Open", "Openen", "Ouvrir"},
    {"QFileDialog", "Look in:", "Zoeken in:", "Voir dans :"},
    {"QFileDialog", "File &name:", "Bestands&naam:", "&Nom de fichier :"},
};

TEST_F(QtTranslationsTest, QtsOwnTextsReadDutchOrFrench) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* language : {"nl", "fr"}) {
    SCOPED_TRACE(language);
    // Without this the Dutch translator would still be installed in the French round and could
    // answer for a text missing in French.
    removeTranslators();
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance(), language))
        << "qt6-translations-l10n installs qtbase_" << language << ".qm in "
        << folder.toStdString();
    for (const QtText& text : kQtTexts) {
      EXPECT_EQ(QCoreApplication::translate(text.context, text.english),
                QString::fromUtf8(std::string_view(language) == "nl" ? text.dutch : text.french))
          << text.context << " " << text.english;
    }
  }
}

TEST_F(QtTranslationsTest, WithoutTranslationsNothingChanges) {
  testing::TempDir empty;
  EXPECT_FALSE(installQtTranslations(*QCoreApplication::instance(), "nl",
                                     QString::fromStdString(empty.path().string())));
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
  // translate() returns the source text when no translator knows it, so English proves that none
  // is active.
  for (const QtText& text : kQtTexts) {
    EXPECT_EQ(QCoreApplication::translate(text.context, text.english),
              QString::fromUtf8(text.english));
  }
}

}  // namespace
}  // namespace tv
