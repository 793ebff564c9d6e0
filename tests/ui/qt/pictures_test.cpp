/*
 * Checks the pictures built into the program: the logo in two languages and the window icon. The
 * tests read the raw resource bytes through carried() or a QFile and compare them with what
 * logoPicture() and windowIconPicture() hand out. The fixture calls logoPicture() first, because
 * the resource paths can be opened only after that. The language in use is shared by the whole
 * process, so the language test puts Dutch back.
 */
#include "ui/qt/pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/ui/qt/qt_application.h"
#include "texts/texts.h"

namespace tv {
namespace {

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    ASSERT_FALSE(logoPicture().isNull());  // also makes the carried pictures readable
  }

  // A file that can't be opened fails the test without ending it and gives an empty array, so
  // callers check the size or the first bytes before going on.
  static QByteArray carried(const char* name) {
    QFile file(QStringLiteral(":/pictures/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
  }
};

TEST_F(PicturesTest, LogoIsAGifOf258By106) {
  for (const char* name : {"logo.gif", "logo-fr.gif"}) {
    SCOPED_TRACE(name);
    QByteArray bytes = carried(name);
    ASSERT_TRUE(bytes.startsWith("GIF89a") || bytes.startsWith("GIF87a"));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "gif");
    EXPECT_EQ(reader.size(), QSize(258, 106));
  }
  EXPECT_EQ(logoPicture().size(), QSize(258, 106));
}

// The line under the name speaks the language in use.
TEST_F(PicturesTest, LogoInTheLanguageInUse) {
  const QImage dutch = logoPicture().toImage();
  ASSERT_EQ(useLanguage("fr"), "fr");
  const QImage french = logoPicture().toImage();
  // Dutch comes back before the first check that can leave the test early, so a failure here can't
  // hand French to later tests.
  useLanguage("nl");
  EXPECT_EQ(french.size(), dutch.size());
  EXPECT_NE(french, dutch);
  QFile frenchFile(QStringLiteral(":/pictures/logo-fr.gif"));
  ASSERT_TRUE(frenchFile.open(QIODevice::ReadOnly));
  QByteArray frenchBytes = frenchFile.readAll();
  QBuffer buffer(&frenchBytes);
  // Images in different pixel formats compare as unequal, so the decoded file is first converted
  // to the format of the picture.
  EXPECT_EQ(french, QImageReader(&buffer).read().convertToFormat(french.format()));
  EXPECT_EQ(logoPicture().toImage(), dutch);
}

// The icon file's directory: one 16-byte entry per image after a 6-byte header.
TEST_F(PicturesTest, IconFileHoldsFour32BitImagesOf64To16Pixels) {
  const QByteArray bytes = carried("tessavir.ico");
  ASSERT_GE(bytes.size(), 6);
  const auto u8 = [&](int at) {
    return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at]));
  };
  // The numbers are stored low byte first: bytes 32 and 0 give 32 + (0 << 8) = 32.
  const auto u16 = [&](int at) { return u8(at) | (u8(at + 1) << 8); };
  EXPECT_EQ(u16(0), 0u);  // reserved
  EXPECT_EQ(u16(2), 1u);  // an icon, not a cursor
  ASSERT_EQ(u16(4), 4u);  // images
  ASSERT_GE(bytes.size(), 6 + 4 * 16);
  std::vector<unsigned> sides;
  for (int i = 0; i < 4; ++i) {
    // The entries start at 6, 22, 38 and 54; the last ends at 70, the size asserted above.
    const int entry = 6 + 16 * i;
    SCOPED_TRACE(i);
    EXPECT_EQ(u8(entry), u8(entry + 1));  // square
    EXPECT_EQ(u16(entry + 6), 32u);       // bits per pixel
    sides.push_back(u8(entry));
  }
  EXPECT_EQ(sides, (std::vector<unsigned>{64, 32, 24, 16}));
}

TEST_F(PicturesTest, WindowIconOffersEveryImageOfTheIconWithTransparency) {
  const QIcon icon = windowIconPicture();
  QList<QSize> sizes = icon.availableSizes();
  // Sorted by width so that the comparison doesn't depend on the order in which the icon lists its
  // sizes.
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {64, 64}}));
  for (const QSize& size : sizes) {
    const QImage image = icon.pixmap(size).toImage();
    SCOPED_TRACE(size.width());
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // the corners are transparent
  }
}

}  // namespace
}  // namespace tv
