#include "ui/qt/canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>

#include "tests/ui/qt/qt_application.h"
#include "ui/core/window_layout.h"
#include "ui/qt/pictures.h"

namespace tv {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
};

TEST_F(CanvasTest, TextsAreTimesElevenPointBoldInDarkBlue) {
  const QFont font = Canvas::textFont();
  EXPECT_EQ(font.pointSize(), 11);
  EXPECT_TRUE(font.bold());
  EXPECT_EQ(font.families().value(0), QStringLiteral("Times"));
  // Whatever face the platform gives for it is a Times face or a metric twin.
  const QStringList timesFaces = {QStringLiteral("Times"),
                                  QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"),
                                  QStringLiteral("Nimbus Roman"),
                                  QStringLiteral("Nimbus Roman No9 L"),
                                  QStringLiteral("TeX Gyre Termes")};
  EXPECT_TRUE(timesFaces.contains(QFontInfo(font).family()))
      << QFontInfo(font).family().toStdString();
  EXPECT_EQ(Canvas::textColor(), QColor(0x00, 0x00, 0x8b));
}

// Paints the canvas and finds each text by its ink in the text's band: the
// pixels at least half way from the background grey to the text colour (edges
// are smoothed, so few pixels have the colour itself). The ink's box must sit
// centred on the text's point and be as wide as the text: a text cut at the
// canvas edge or drawn from a corner fails.
TEST_F(CanvasTest, PaintsEachTextCentredOnItsPoint) {
  Canvas canvas;
  ASSERT_EQ(canvas.size(), QSize(560, 350));
  const QImage image = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(560, 350));
  const QColor background = canvas.palette().color(QPalette::Window);
  ASSERT_EQ(background.red(), background.green());
  const int inkUpTo = background.red() / 2;  // red and green fall from the grey to 0
  const auto isInk = [&](QRgb p) {
    return qRed(p) == qGreen(p) && qRed(p) <= inkUpTo && qBlue(p) > qRed(p);
  };
  bool sawTextColor = false;
  const QFontMetrics metrics(Canvas::textFont());
  const int halfBand = 12;  // the texts are 30 pixels apart

  // The texts and their points are pinned by WindowLayoutTest.
  for (const CanvasText& expected : kCanvasTexts) {
    SCOPED_TRACE(std::string(expected.text));
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = expected.y - halfBand; y <= expected.y + halfBand; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        sawTextColor = sawTextColor || QColor(pixel) == Canvas::textColor();
        if (!isInk(pixel)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << "no ink";
    const QString whole = QString::fromUtf8(expected.text.data(), expected.text.size());
    const QString text = whole.trimmed();
    const double inkCentreX = (left + right) / 2.0;
    const double inkCentreY = (top + bottom) / 2.0;
    // Trailing blanks take room but leave no ink: the ink sits that much left of the point.
    const double blanks = metrics.horizontalAdvance(whole) - metrics.horizontalAdvance(text);
    EXPECT_NEAR(inkCentreX, expected.x - blanks / 2.0, 3.0);
    EXPECT_NEAR(inkCentreY, expected.y, 4.0);
    EXPECT_NEAR(right - left + 1, metrics.horizontalAdvance(text), 4.0);
  }
  EXPECT_TRUE(sawTextColor);
}

TEST_F(CanvasTest, PaintsTheLogoWithItsTopLeftCornerAt10_10) {
  Canvas canvas;
  const QImage painted = canvas.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage logo = logoPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(logo.size(), QSize(258, 106));
  int compared = 0;
  for (int y = 0; y < logo.height(); ++y) {
    for (int x = 0; x < logo.width(); ++x) {
      const QRgb pixel = logo.pixel(x, y);
      if (qAlpha(pixel) != 255) continue;  // the background shows through
      ASSERT_EQ(painted.pixel(10 + x, 10 + y), pixel) << "logo pixel " << x << ", " << y;
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace tv
