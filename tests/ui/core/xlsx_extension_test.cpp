/*
 * Checks which paths hasXlsxExtension() accepts, by running it on a table of names that lie close
 * to the border between a workbook and something else.
 */
#include "ui/core/xlsx_extension.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tv {
namespace {

struct ExtensionCase {
  const char* path;
  bool accepted;
};

std::ostream& operator<<(std::ostream& out, const ExtensionCase& c) {
  return out << '"' << c.path << '"' << (c.accepted ? " accepted" : " refused");
}

class XlsxExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(XlsxExtensionTest, AcceptsExactlyTheLowerCaseXlsxExtensionOfTheFinalComponent) {
  const ExtensionCase& c = GetParam();
  // Streaming the case adds the quoted path to a failure, which makes a trailing blank or an empty
  // name visible.
  EXPECT_EQ(hasXlsxExtension(std::filesystem::path(c.path)), c.accepted) << c;
}

// Something other than dots must stand before the extension: "...a.xlsx" passes and "..xlsx" does
// not. The standard path's extension() alone would not do, since it gives ".xlsx" for "..xlsx".
const ExtensionCase kCases[] = {
    {"book.xlsx", true},
    {"/home/clerk/Dimona/book.xlsx", true},
    {"C:/Lonen 2024/juli.b.xlsx", true},
    {"x.xlsx", true},
    {"...a.xlsx", true},
    {"/data/Zo\xc3\xab/boek.xlsx", true},
    // Case counts.
    {"book.XLSX", false},
    {"book.Xlsx", false},
    // The older workbook format and other near misses.
    {"book.xls", false},
    {"book.xlsm", false},
    {"book.xlsx.bak", false},
    {"book.xlsx.", false},
    {"book.xlsx ", false},
    {"book.xlsxx", false},
    // No extension at all.
    {"book", false},
    {"/data/book", false},
    {".xlsx", false},
    {"..xlsx", false},
    {"/data/.xlsx", false},
    {".", false},
    {"", false},
    // Only the final component counts.
    {"/data/folder.xlsx/book", false},
    {"/data/folder.xlsx/.xlsx", false},
};

INSTANTIATE_TEST_SUITE_P(Names, XlsxExtensionTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace tv
