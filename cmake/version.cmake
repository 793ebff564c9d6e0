# The version's one source is the top CMakeLists.txt's project(VERSION): the
# programs' --version (TESSAVIR_VERSION), the window's version text
# (base/version.h, made here from cmake/version.h.in), the manual pages, the
# Windows resources and installer (which counts it as Windows Installer does,
# cmake/windows_installer.cmake) and the Debian package take it from there.
# The window's version text also says until when the version holds:
# TESSAVIR_VERSION_VALID_UNTIL, set beside project().
if(NOT TESSAVIR_VERSION_VALID_UNTIL MATCHES "^[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "TESSAVIR_VERSION_VALID_UNTIL (${TESSAVIR_VERSION_VALID_UNTIL}) is no date DD/MM/YYYY")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
  ${PROJECT_BINARY_DIR}/generated/base/version.h @ONLY)

# vcpkg.json (the MSVC build's manifest) cannot take it from here: it must say the same.
file(READ ${PROJECT_SOURCE_DIR}/vcpkg.json tessavir_vcpkg_manifest)
string(JSON tessavir_vcpkg_version GET "${tessavir_vcpkg_manifest}" version-string)
if(NOT tessavir_vcpkg_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "vcpkg.json says version ${tessavir_vcpkg_version}, the project() of"
    " CMakeLists.txt ${PROJECT_VERSION}: make them the same")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/vcpkg.json)
