# libzip as the target tessavir::libzip.
#
# Where pkg-config knows libzip (Debian and other Linux systems), it is found
# through pkg-config: Debian 12's CMake package for libzip names the programs
# zipcmp, zipmerge and ziptool, which live in packages of their own, and
# refuses to load without them. Elsewhere libzip's own CMake package is used:
# on Windows the cross-build's libzip from scripts/build-windows-libraries, or
# vcpkg's with MSVC. A static libzip links zlib, which its package leaves to
# the user to find.
if(NOT WIN32)
  find_package(PkgConfig QUIET)
endif()
if(PKG_CONFIG_FOUND AND NOT TESSAVIR_LIBZIP_CMAKE_PACKAGE)
  pkg_check_modules(LIBZIP QUIET IMPORTED_TARGET GLOBAL libzip)
endif()
if(LIBZIP_FOUND)
  add_library(tessavir::libzip ALIAS PkgConfig::LIBZIP)
else()
  find_package(ZLIB REQUIRED)
  find_package(libzip CONFIG REQUIRED)
  add_library(tessavir::libzip INTERFACE IMPORTED GLOBAL)
  target_link_libraries(tessavir::libzip INTERFACE libzip::zip)
endif()
