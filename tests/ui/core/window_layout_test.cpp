/*
 * Pins the main window's fixed texts, colours and measures, and checks the arithmetic that places
 * its parts. The constants are compared with literal values, so a change to the layout has to be
 * made here as well. buttonWidth(), layOutWindow() and scaledToDpi() get made-up font and button
 * measures, which makes their results plain numbers that do not depend on a screen.
 */
#include "ui/core/window_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/core/deployment_texts.h"

namespace tv {
namespace {

struct PlacedText {
  int x;
  int y;
  std::string_view text;
};

std::ostream& operator<<(std::ostream& out, const PlacedText& t) {
  return out << '(' << t.x << ", " << t.y << ") \"" << t.text << '"';
}

// The five texts, as the window must show them (mind the double blank and the
// trailing blank of step 3).
const PlacedText kExpectedTexts[] = {
    {115, 150, "Tessavir Excel -> XML"},
    {276, 180, "Stap 1: Maak je Excel input bestand op basis van dimona_template.xlsx aan."},
    {257, 210, "Stap 2: Via knop 'Open Excel bestand', kies het aangemaakte bestand."},
    {208, 240, "Stap 3: Volgende bestanden aangemaakt  FI... en GO... "},
    // The build's setting (see deployment_texts_test.cmake).
    {220, 310, kDeploymentTexts[0].supportLine},
};

TEST(WindowLayoutTest, HoldsTheFiveTextsAtTheirCentres) {
  // Guards the loop, which indexes both lists by the same position; the order of the texts is
  // therefore checked too.
  ASSERT_EQ(kCanvasTexts.size(), std::size(kExpectedTexts));
  for (std::size_t i = 0; i < std::size(kExpectedTexts); ++i) {
    const PlacedText& expected = kExpectedTexts[i];
    const CanvasText& actual = kCanvasTexts[i];
    EXPECT_EQ(actual.x, expected.x) << expected;
    EXPECT_EQ(actual.y, expected.y) << expected;
    EXPECT_EQ(actual.text, expected.text) << expected;
  }
}

TEST(WindowLayoutTest, CanvasLogoFontAndColours) {
  EXPECT_EQ(kCanvasWidth, 560);
  EXPECT_EQ(kCanvasHeight, 350);
  EXPECT_EQ(kLogoX, 10);
  EXPECT_EQ(kLogoY, 10);
  EXPECT_EQ(kLogoWidth, 258);
  EXPECT_EQ(kLogoHeight, 106);
  EXPECT_EQ(kTextPoints, 11);
  EXPECT_EQ(kTextFont, "Times");
  // The extra parentheses are needed: without them the preprocessor would split the braces at
  // their commas into separate macro arguments.
  EXPECT_EQ(kTextColor, (Rgb{0x00, 0x00, 0x8b}));         // darkblue
  EXPECT_EQ(kOpenButtonColor, (Rgb{0x00, 0x64, 0x00}));   // darkgreen
  EXPECT_EQ(kLeaveButtonColor, (Rgb{0xff, 0x00, 0x00}));  // red
  EXPECT_EQ(kOwnerButtonColor, (Rgb{0x00, 0x00, 0xff}));  // blue
  EXPECT_EQ(kOpenButtonCharacters, 16);
  EXPECT_EQ(kLeaveButtonCharacters, 6);
  EXPECT_EQ(texts::ownerButtonText(),
            std::string(kDeploymentTexts[0].ownerNotice) + " Versie 2024/1 geldig tot 30/09/2024");
}

struct WidthCase {
  int characters;
  int zeroWidth;
  int labelWidth;
  int margins;
  int width;
};

TEST(WindowLayoutTest, AButtonIsItsCharactersWideOrItsLabelWhereThatIsWider) {
  // The margins are added after the wider of the two is picked. The first row takes 16 * 7 = 112
  // over the label's 100 and gives 124; the second takes the label's 50 over 6 * 7 = 42 and gives
  // 62.
  const WidthCase cases[] = {
      {16, 7, 100, 12, 16 * 7 + 12},  // the characters are wider
      {6, 7, 50, 12, 50 + 12},        // the label is wider: never cut
      {6, 8, 48, 0, 48},              // equal
      {0, 7, 300, 12, 312},           // the owner button: its label alone
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(buttonWidth(c.characters, c.zeroWidth, c.labelWidth, c.margins), c.width)
        << c.characters << " characters of " << c.zeroWidth << ", label " << c.labelWidth;
  }
}

TEST(WindowLayoutTest, CanvasOnTopAndTheRowOfButtonsBelowIt) {
  // The arguments are the canvas's width and height, the widths of the open, leave and owner
  // buttons, and the height of the row. The buttons need 120 + 60 + 250 = 430, less than the
  // canvas, so the window keeps 560 and the owner button starts at 560 - 250 = 310.
  const WindowLayout layout = layOutWindow(560, 350, 120, 60, 250, 23);
  EXPECT_EQ(layout.width, 560);
  EXPECT_EQ(layout.height, 373);
  EXPECT_EQ(layout.canvas, (Rect{0, 0, 560, 350}));
  EXPECT_EQ(layout.openButton, (Rect{0, 350, 120, 23}));     // left edge
  EXPECT_EQ(layout.leaveButton, (Rect{120, 350, 60, 23}));   // directly right of it
  EXPECT_EQ(layout.ownerButton, (Rect{310, 350, 250, 23}));  // right edge
}

TEST(WindowLayoutTest, AWideFontWidensTheWindowAndNothingOverlaps) {
  // Here the buttons need 200 + 100 + 400 = 700, more than the canvas, so they set the window's
  // width. The canvas is not stretched and stays at the left edge.
  const WindowLayout layout = layOutWindow(560, 350, 200, 100, 400, 30);
  EXPECT_EQ(layout.width, 700);
  EXPECT_EQ(layout.canvas, (Rect{0, 0, 560, 350}));
  EXPECT_EQ(layout.leaveButton.right(), layout.ownerButton.x);
  EXPECT_EQ(layout.ownerButton.right(), 700);
  EXPECT_EQ(layout.height, 380);
}

// A length is multiplied by dpi / 96 and rounded to the nearest whole number, with halves going
// away from zero: -3 at 144 is -4.5 and becomes -5.
TEST(WindowLayoutTest, ScalesFrom96DotsPerInch) {
  const struct {
    int length;
    int dpi;
    int scaled;
  } cases[] = {
      {560, 96, 560},  {560, 144, 840}, {350, 144, 525}, {11, 144, 17},  // 16.5 rounds up
      {10, 120, 13},                                                     // 12.5 rounds up
      {115, 192, 230}, {0, 144, 0},     {-3, 144, -5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scaledToDpi(c.length, c.dpi), c.scaled) << c.length << " at " << c.dpi;
  }
}

}  // namespace
}  // namespace tv
