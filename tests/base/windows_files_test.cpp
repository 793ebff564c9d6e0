// Paths as the Win32 file functions take them.

#include "base/platform/windows_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tv {
namespace {

// The expected values of the relative names are built from the current folder, since they depend
// on where the test runs. Paths that already begin with `\\?\` or `\\.\` must come back unchanged.
TEST(ExtendedLengthPath, ResolvesAPathAsWindowsDoes) {
  const std::wstring here = std::filesystem::current_path().native();
  const struct {
    const wchar_t* given;
    std::wstring expected;
  } cases[] = {
      {LR"(C:\map\dimona.xlsx)", LR"(\\?\C:\map\dimona.xlsx)"},
      {LR"(C:/map/./sub/../dimona.xlsx)", LR"(\\?\C:\map\dimona.xlsx)"},
      {LR"(\\server\share\map\dimona.xlsx)", LR"(\\?\UNC\server\share\map\dimona.xlsx)"},
      {LR"(\\?\C:\map\dimona.xlsx)", LR"(\\?\C:\map\dimona.xlsx)"},
      {LR"(\\.\NUL)", LR"(\\.\NUL)"},
      {L"dimona.xlsx", LR"(\\?\)" + here + LR"(\dimona.xlsx)"},
      {L"map/dimona.xlsx", LR"(\\?\)" + here + LR"(\map\dimona.xlsx)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(extendedLengthPath(c.given), c.expected) << std::filesystem::path(c.given).string();
  }
}

// The path has 3 + 40 * 11 + 11 = 454 characters, past the 260 of MAX_PATH, and must be neither
// cut nor refused.
TEST(ExtendedLengthPath, KeepsALongPathWhole) {
  std::wstring path = LR"(C:\)";
  for (int i = 0; i < 40; ++i) path += L"abcdefghij\\";
  path += L"dimona.xlsx";
  EXPECT_EQ(extendedLengthPath(path), LR"(\\?\)" + path);
}

}  // namespace
}  // namespace tv
