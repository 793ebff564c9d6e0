# What `cmake --install` puts where (the programs and their own files are
# installed by cli/ and ui/), and the Debian package CPack makes of it:
#
#   bin/tessavir, bin/tessavir-convert, bin/tessavir-answers
#   share/tessavir/dimona_template.xlsx, share/tessavir/voorbeeld.xlsx
#   share/tessavir/modele_dimona.xlsx, share/tessavir/exemple.xlsx (French)
#   share/man/man1/tessavir-convert.1.gz                        (Linux)
#   share/man/man1/tessavir-answers.1.gz                        (Linux)
#   share/man/fr/man1/tessavir-convert.1.gz, ...answers.1.gz    (Linux, French)
#   share/applications/tessavir.desktop, share/icons/hicolor/   (Linux)
#
# On Windows the installer puts the programs, the template and the example
# together in one folder (cmake/windows_installer.cmake).
install(FILES
  ${PROJECT_SOURCE_DIR}/examples/dimona_template.xlsx
  ${PROJECT_SOURCE_DIR}/examples/voorbeeld.xlsx
  ${PROJECT_SOURCE_DIR}/examples/modele_dimona.xlsx
  ${PROJECT_SOURCE_DIR}/examples/exemple.xlsx
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tessavir)

# cpack -G DEB in the build folder: tessavir_<version>_<arch>.deb. Its
# dependencies are the runtime packages of the libraries the programs link
# (found by dpkg-shlibdeps), plus Qt's platform plugins, without which the
# window cannot open.
set(CPACK_PACKAGE_NAME tessavir)
set(CPACK_PACKAGE_VENDOR Tessavir)
set(CPACK_PACKAGE_CONTACT "Tessavir <tessavir@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dimona batch files from a filled-in Excel workbook")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessavir turns one filled-in XLSX workbook, made from its template, into the Dimona batch\n\
file pair: the data file with one declaration per person and the empty go file,\n\
written beside the workbook. A workbook with a mistake gets a Dutch or French\n\
message that names the cell or row, and nothing is written. The window tessavir and the command\n\
tessavir-convert run the same conversion. After sending, tessavir-answers reads the\n\
channel's answers back into a results workbook, declaration by declaration.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
