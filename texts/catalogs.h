#pragma once

// The catalogs compiled into the programs: made by the build from po/*.po
// (texts/embed_catalogs.cmake), one entry per language.

#include <cstddef>
#include <string_view>

namespace tv {

struct CompiledCatalog {
  std::string_view language;  // "fr"
  std::string_view mo;        // the catalog in gettext's MO format
};

extern const CompiledCatalog kCompiledCatalogs[];
extern const std::size_t kCompiledCatalogCount;

}  // namespace tv
