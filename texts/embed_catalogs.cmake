# Writes the source that holds the compiled catalogs (texts/catalogs.h):
#   cmake -DOUTPUT=catalogs.cpp -DLANGUAGES="fr;de" -DCATALOG_DIR=dir -P embed_catalogs.cmake
# reads CATALOG_DIR/<language>.mo for each language, made by msgfmt.
set(arrays "")
set(entries "")
foreach(language IN LISTS LANGUAGES)
  file(READ "${CATALOG_DIR}/${language}.mo" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Some forty bytes a line.
  string(REGEX REPLACE "((0x..,){40})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char k_${language}[] = {\n    ${bytes}};\n\n")
  string(APPEND entries
    "    {\"${language}\", {reinterpret_cast<const char*>(k_${language}), ${size}}},\n")
endforeach()
list(LENGTH LANGUAGES count)
if(count EQUAL 0)
  set(entries "    {{}, {}},\n")  # C++ has no array of none; the count says there is none
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
// Made by the build (texts/embed_catalogs.cmake) from po/*.po: do not edit.
#include "texts/catalogs.h"

namespace tv {
namespace {

@arrays@}  // namespace

const CompiledCatalog kCompiledCatalogs[] = {
@entries@};
const std::size_t kCompiledCatalogCount = @count@;

}  // namespace tv
]] @ONLY)
