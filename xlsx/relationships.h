#pragma once

// The relationships of a part ("xl/_rels/workbook.xml.rels" for
// "xl/workbook.xml") and the part names their targets lead to.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "xlsx/workbook.h"
#include "xlsx/xlsx_package.h"

namespace tv {

struct Relationship {
  std::string id;
  std::string type;    // full type URI
  std::string target;  // as written
  bool external = false;
};

// "worksheet" for ".../relationships/worksheet", in either markup flavour;
// empty for a type of another family.
std::string_view relationshipKind(std::string_view type);

// The relationships part of `partName` ("" for the package itself).
std::string relationshipsPartName(std::string_view partName);

// The part name a target leads to from `sourcePart` ("" for the package):
// relative targets resolve against the source's folder, "/..." from the
// package root, "." and ".." are followed. std::nullopt when it leaves the
// package or is empty.
std::optional<std::string> resolveTarget(std::string_view sourcePart, std::string_view target);

// Reads the relationships of `partName`. A missing relationships part is no
// relationships. Errors: those of the part's reading and parsing.
Result<std::vector<Relationship>> readRelationships(const XlsxPackage& package,
                                                    std::string_view partName,
                                                    const ReaderOptions& options);

}  // namespace tv
