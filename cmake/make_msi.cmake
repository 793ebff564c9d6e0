# Makes the Windows installer: stages the three programs without their debugging
# information, has wixl (Debian's wixl) build the MSI from the WiX source, and
# adds with msibuild (Debian's msitools) the Environment table that wixl cannot
# make. Run by the build (cmake/windows_installer.cmake), and by the
# installer's test to make a newer version of it:
#   cmake -DWXS=tessavir.wxs -DOUT=out.msi -DVERSION=24.1.0 -DDISPLAY_VERSION=2024.1
#     -DSUPPORT_LINE="Bij vragen contacteer ..."
#     -DWINDOW=tessavir.exe -DCONVERT=tessavir-convert.exe -DANSWERS=tessavir-answers.exe
#     -DTEMPLATE=dimona_template.xlsx
#     -DEXAMPLE=voorbeeld.xlsx -DFRENCH_TEMPLATE=modele_dimona.xlsx
#     -DFRENCH_EXAMPLE=exemple.xlsx -DICON=tessavir.ico -DSTRIP=strip -DWIXL=wixl
#     -DMSIBUILD=msibuild -DSTAGE=folder -P make_msi.cmake
foreach(input WXS OUT VERSION DISPLAY_VERSION SUPPORT_LINE WINDOW CONVERT ANSWERS TEMPLATE EXAMPLE
    FRENCH_TEMPLATE FRENCH_EXAMPLE ICON STRIP WIXL MSIBUILD STAGE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "make_msi.cmake: ${input} is not given")
  endif()
endforeach()

# wixl finds the files by name in the folder it runs in, so each is staged
# there under the name it is installed with.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY_FILE ${WINDOW} ${STAGE}/tessavir.exe)
file(COPY_FILE ${CONVERT} ${STAGE}/tessavir-convert.exe)
file(COPY_FILE ${ANSWERS} ${STAGE}/tessavir-answers.exe)
file(COPY_FILE ${TEMPLATE} ${STAGE}/dimona_template.xlsx)
file(COPY_FILE ${EXAMPLE} ${STAGE}/voorbeeld.xlsx)
file(COPY_FILE ${FRENCH_TEMPLATE} ${STAGE}/modele_dimona.xlsx)
file(COPY_FILE ${FRENCH_EXAMPLE} ${STAGE}/exemple.xlsx)
file(COPY_FILE ${ICON} ${STAGE}/tessavir.ico)
execute_process(COMMAND ${STRIP} --strip-debug ${STAGE}/tessavir.exe ${STAGE}/tessavir-convert.exe
  ${STAGE}/tessavir-answers.exe COMMAND_ERROR_IS_FATAL ANY)

# The installer's texts are in code page 1252 (West European), as Windows
# Installer shows them; wixl fails on a letter that code page lacks.
find_program(iconv iconv)
if(iconv)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${SUPPORT_LINE}"
    COMMAND ${iconv} -f UTF-8 -t CP1252 RESULT_VARIABLE converted OUTPUT_QUIET ERROR_QUIET)
  if(NOT converted EQUAL 0)
    message(FATAL_ERROR "TESSAVIR_SUPPORT_LINE holds a letter that the installer's code page "
      "1252 (West European) lacks: \"${SUPPORT_LINE}\"")
  endif()
endif()

# The support line goes through the environment: wixl reads its -D values as
# ASCII only.
set(ENV{TESSAVIR_SUPPORT_LINE} "${SUPPORT_LINE}")
execute_process(
  COMMAND ${WIXL} --arch x64 --output ${OUT}.part
    -D Version=${VERSION} -D DisplayVersion=${DISPLAY_VERSION}
    -D Window=tessavir.exe -D Convert=tessavir-convert.exe -D Answers=tessavir-answers.exe
    -D Template=dimona_template.xlsx -D Example=voorbeeld.xlsx
    -D FrenchTemplate=modele_dimona.xlsx -D FrenchExample=exemple.xlsx -D Icon=tessavir.ico
    ${WXS}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE built OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT built EQUAL 0 OR NOT EXISTS ${OUT}.part)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "wixl could not make ${OUT}:\n${said}")
endif()

# The install folder at the end of the system's PATH, for the component that
# holds tessavir-convert.exe: "=" sets it on install, "-" takes it away on
# removal, "*" is the system's environment (not the installing user's), and
# "[~];" appends it to the value already there, so that only this part is
# written and taken away again.
execute_process(
  COMMAND ${MSIBUILD} ${OUT}.part
    -q "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, \
`Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, \
`Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)"
    -q "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) \
VALUES ('CommandPath', '=-*Path', '[~];[INSTALLDIR]', 'Convert')"
  RESULT_VARIABLE added OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT added EQUAL 0)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "msibuild could not add the PATH entry to ${OUT}:\n${said}")
endif()
file(RENAME ${OUT}.part ${OUT})
