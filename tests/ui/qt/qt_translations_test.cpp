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
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    delete translator;  // a translator removes itself from the application
  }
}

class QtTranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
  void TearDown() override { removeTranslators(); }
};

// Texts of Qt's own dialogs and buttons: (context, English, Dutch).
struct QtText {
  const char* context;
  const char* english;
  const char* dutch;
};

const QtText kQtTexts[] = {
    {"QPlatformTheme", "Cancel", "Annuleren"},
    {"QPlatformTheme", "Open", "Openen"},
    {"QFileDialog", "Look in:", "Zoeken in:"},
    {"QFileDialog", "File &name:", "Bestands&naam:"},
};

TEST_F(QtTranslationsTest, QtsOwnTextsReadDutch) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  ASSERT_TRUE(installQtDutchTranslations(*QCoreApplication::instance()))
      << "qt6-translations-l10n installs qtbase_nl.qm in " << folder.toStdString();
  for (const QtText& text : kQtTexts) {
    EXPECT_EQ(QCoreApplication::translate(text.context, text.english),
              QString::fromUtf8(text.dutch))
        << text.context << " " << text.english;
  }
}

TEST_F(QtTranslationsTest, WithoutTranslationsNothingChanges) {
  testing::TempDir empty;
  EXPECT_FALSE(installQtDutchTranslations(*QCoreApplication::instance(),
                                          QString::fromStdString(empty.path().string())));
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
  for (const QtText& text : kQtTexts) {
    EXPECT_EQ(QCoreApplication::translate(text.context, text.english),
              QString::fromUtf8(text.english));
  }
}

}  // namespace
}  // namespace tv
