# Expat as the target tessavir::expat.
#
# On Windows through Expat's own CMake package (the cross-build's Expat from
# scripts/build-windows-libraries, vcpkg's with MSVC): its target carries
# XML_STATIC where the library is static. Elsewhere through CMake's FindEXPAT.
if(WIN32)
  find_package(expat CONFIG REQUIRED)
  add_library(tessavir::expat INTERFACE IMPORTED GLOBAL)
  target_link_libraries(tessavir::expat INTERFACE expat::expat)
else()
  find_package(EXPAT REQUIRED)
  add_library(tessavir::expat ALIAS EXPAT::EXPAT)
endif()
