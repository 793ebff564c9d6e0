# libxlsxwriter as the target tessavir::xlsxwriter.
#
# On Debian through pkg-config (libxlsxwriter-dev). On Windows the
# cross-build's static libxlsxwriter from scripts/build-windows-libraries,
# which installs no CMake package: its header and library are found in the
# find root, and it links zlib (Debian's libz-mingw-w64-dev), which it uses
# for the zip container.
if(NOT WIN32)
  find_package(PkgConfig QUIET)
endif()
if(PKG_CONFIG_FOUND)
  pkg_check_modules(XLSXWRITER QUIET IMPORTED_TARGET GLOBAL xlsxwriter)
endif()
if(XLSXWRITER_FOUND)
  add_library(tessavir::xlsxwriter ALIAS PkgConfig::XLSXWRITER)
else()
  find_path(TESSAVIR_XLSXWRITER_INCLUDE_DIR xlsxwriter.h REQUIRED)
  find_library(TESSAVIR_XLSXWRITER_LIBRARY xlsxwriter REQUIRED)
  find_package(ZLIB REQUIRED)
  add_library(tessavir::xlsxwriter INTERFACE IMPORTED GLOBAL)
  target_include_directories(tessavir::xlsxwriter INTERFACE ${TESSAVIR_XLSXWRITER_INCLUDE_DIR})
  target_link_libraries(tessavir::xlsxwriter INTERFACE ${TESSAVIR_XLSXWRITER_LIBRARY} ZLIB::ZLIB)
endif()
