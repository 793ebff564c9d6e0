/*
 * Checks how package relationships are turned into part names and kinds. A target is resolved
 * against the part that holds the relationship, where an empty source means the package itself.
 * The results are part names without a leading slash.
 */
#include "xlsx/relationships.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// A relative target starts from the source's folder, an absolute one from the root. From
// a/b/workbook.xml, "../../c.xml" climbs two folders to c.xml; from xl/workbook.xml the same
// target climbs past the root and gives nullopt.
TEST(Relationships, ResolvesTargetsAgainstTheSourcePart) {
  const struct {
    const char* source;
    const char* target;
    std::optional<std::string> part;
  } cases[] = {
      {"", "xl/workbook.xml", "xl/workbook.xml"},
      {"", "/xl/workbook.xml", "xl/workbook.xml"},
      {"", "./xl/workbook.xml", "xl/workbook.xml"},
      {"xl/workbook.xml", "worksheets/sheet3.xml", "xl/worksheets/sheet3.xml"},
      {"xl/workbook.xml", "/xl/worksheets/sheet3.xml", "xl/worksheets/sheet3.xml"},
      {"xl/workbook.xml", "../data/sheet.xml", "data/sheet.xml"},
      {"xl/workbook.xml", "worksheets/../sharedStrings.xml", "xl/sharedStrings.xml"},
      {"xl/workbook.xml", "worksheets//sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"a/b/workbook.xml", "../../c.xml", "c.xml"},
      {"xl/workbook.xml", "../../c.xml", std::nullopt},
      {"", "../workbook.xml", std::nullopt},
      {"", "", std::nullopt},
      {"xl/workbook.xml", "/", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveTarget(c.source, c.target), c.part)
        << "from \"" << c.source << "\" to \"" << c.target << "\"";
  }
}

// The _rels folder stands beside the source part, not at the root.
TEST(Relationships, NamesTheRelationshipsPartAndTheKind) {
  EXPECT_EQ(relationshipsPartName(""), "_rels/.rels");
  EXPECT_EQ(relationshipsPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(relationshipsPartName("workbook.xml"), "_rels/workbook.xml.rels");

  EXPECT_EQ(relationshipKind(
                "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"),
            "worksheet");
  EXPECT_EQ(relationshipKind("http://purl.oclc.org/ooxml/officeDocument/relationships/styles"),
            "styles");
  // The last word alone is not enough: the namespace in front must be a known one.
  EXPECT_EQ(relationshipKind("http://example.com/relationships/worksheet"), "");
  // Without the slash before "worksheet" the prefix does not match.
  EXPECT_EQ(relationshipKind(
                "http://schemas.openxmlformats.org/officeDocument/2006/relationshipsworksheet"),
            "");
}

}  // namespace
}  // namespace tv
