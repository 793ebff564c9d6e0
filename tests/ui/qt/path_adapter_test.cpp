#include "ui/qt/path_adapter.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Names a Windows clerk may well have: accents, other scripts, a character
// outside the basic plane (a surrogate pair in UTF-16).
const char16_t* const kNames[] = {
    u"/home/clerk/boek.xlsx",
    u"C:/Users/Zo\u00eb/Bureaublad/l\u00f3nen juli.xlsx",
    u"D:/\u0141\u00f3d\u017a/\u6587\u66f8/\u0434\u0430\u043d\u043d\u044b\u0435.xlsx",
    u"/tmp/\U0001F4C1 map/boek.xlsx",
    u"",
};

TEST(PathAdapterTest, CarriesEveryCharacterBothWays) {
  for (const char16_t* name : kNames) {
    const QString text = QString::fromUtf16(name);
    SCOPED_TRACE(text.toStdString());
    const std::filesystem::path path = toPath(text);
    // The path holds the same characters, not a local code page's guess at them.
    EXPECT_EQ(path.u16string(), std::u16string(name));
    EXPECT_EQ(toQString(path), text);
  }
}

TEST(PathAdapterTest, KeepsTheFinalComponent) {
  const std::filesystem::path path =
      toPath(QString::fromUtf16(u"C:/Users/Zo\u00eb/Bureaublad/l\u00f3nen juli.xlsx"));
  EXPECT_EQ(toQString(path.filename()), QString::fromUtf16(u"l\u00f3nen juli.xlsx"));
}

}  // namespace
}  // namespace tv
