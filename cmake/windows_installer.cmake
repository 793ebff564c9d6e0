# The Windows installer build-windows/tessavir-<version>-x64.msi, made by wixl
# and msibuild (Debian's wixl and msitools) from resources/tessavir.wxs with the
# three programs, the template, the example and the deployer's support line
# (cmake/make_msi.cmake). Part of the cross-build (make windows); elsewhere made
# only where both are found.
if(CMAKE_CROSSCOMPILING)
  find_program(TESSAVIR_WIXL wixl REQUIRED)
  find_program(TESSAVIR_MSIBUILD msibuild REQUIRED)
else()
  find_program(TESSAVIR_WIXL wixl)
  find_program(TESSAVIR_MSIBUILD msibuild)
  if(NOT TESSAVIR_WIXL OR NOT TESSAVIR_MSIBUILD)
    message(STATUS "wixl or msibuild not found: no installer is made")
    return()
  endif()
endif()

# Windows Installer counts versions as major.minor.build, the major at most
# 255: version 2024.1 is 24.1.0 to it.
math(EXPR tessavir_msi_major "${PROJECT_VERSION_MAJOR} - 2000")
if(tessavir_msi_major LESS 0 OR tessavir_msi_major GREATER 255 OR PROJECT_VERSION_MINOR GREATER 255)
  message(FATAL_ERROR "version ${PROJECT_VERSION} has no Windows Installer version")
endif()
set(tessavir_msi_build 0)
if(PROJECT_VERSION_PATCH)
  set(tessavir_msi_build ${PROJECT_VERSION_PATCH})
endif()
set(TESSAVIR_MSI_VERSION "${tessavir_msi_major}.${PROJECT_VERSION_MINOR}.${tessavir_msi_build}")

set(tessavir_msi ${CMAKE_BINARY_DIR}/tessavir-${PROJECT_VERSION}-x64.msi)
set(tessavir_wxs ${PROJECT_SOURCE_DIR}/resources/tessavir.wxs)
set(tessavir_msi_inputs
  ${tessavir_wxs}
  ${PROJECT_SOURCE_DIR}/examples/dimona_template.xlsx
  ${PROJECT_SOURCE_DIR}/examples/voorbeeld.xlsx
  ${PROJECT_SOURCE_DIR}/examples/modele_dimona.xlsx
  ${PROJECT_SOURCE_DIR}/examples/exemple.xlsx
  ${PROJECT_SOURCE_DIR}/resources/tessavir.ico
  ${PROJECT_SOURCE_DIR}/cmake/make_msi.cmake)
add_custom_command(OUTPUT ${tessavir_msi}
  COMMAND ${CMAKE_COMMAND}
    -DWXS=${tessavir_wxs} -DOUT=${tessavir_msi}
    -DVERSION=${TESSAVIR_MSI_VERSION} -DDISPLAY_VERSION=${PROJECT_VERSION}
    "-DSUPPORT_LINE=${TESSAVIR_SUPPORT_LINE}"
    -DWINDOW=$<TARGET_FILE:tessavir> -DCONVERT=$<TARGET_FILE:tessavir-convert>
    -DANSWERS=$<TARGET_FILE:tessavir-answers>
    -DTEMPLATE=${PROJECT_SOURCE_DIR}/examples/dimona_template.xlsx
    -DEXAMPLE=${PROJECT_SOURCE_DIR}/examples/voorbeeld.xlsx
    -DFRENCH_TEMPLATE=${PROJECT_SOURCE_DIR}/examples/modele_dimona.xlsx
    -DFRENCH_EXAMPLE=${PROJECT_SOURCE_DIR}/examples/exemple.xlsx
    -DICON=${PROJECT_SOURCE_DIR}/resources/tessavir.ico
    -DSTRIP=${CMAKE_STRIP} -DWIXL=${TESSAVIR_WIXL} -DMSIBUILD=${TESSAVIR_MSIBUILD}
    -DSTAGE=${CMAKE_BINARY_DIR}/msi
    -P ${PROJECT_SOURCE_DIR}/cmake/make_msi.cmake
  DEPENDS tessavir tessavir-convert tessavir-answers ${tessavir_msi_inputs}
  COMMENT "Making the installer tessavir-${PROJECT_VERSION}-x64.msi"
  VERBATIM)
add_custom_target(tessavir_msi ALL DEPENDS ${tessavir_msi})
