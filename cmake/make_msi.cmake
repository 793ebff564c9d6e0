# Makes the Windows installer: stages the two programs without their debugging
# information and has wixl (Debian's msitools) build the MSI from the WiX
# source. Run by the build (cmake/windows_installer.cmake), and by the
# installer's test to make a newer version of it:
#   cmake -DWXS=tessavir.wxs -DOUT=out.msi -DVERSION=24.1.0 -DDISPLAY_VERSION=2024.1
#     -DWINDOW=tessavir.exe -DCONVERT=tessavir-convert.exe -DANSWERS=tessavir-answers.exe
#     -DTEMPLATE=dimona_template.xlsx
#     -DEXAMPLE=voorbeeld.xlsx -DICON=tessavir.ico -DSTRIP=strip -DWIXL=wixl -DSTAGE=folder
#     -P make_msi.cmake
foreach(input WXS OUT VERSION DISPLAY_VERSION WINDOW CONVERT ANSWERS TEMPLATE EXAMPLE ICON STRIP WIXL
    STAGE)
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
file(COPY_FILE ${ICON} ${STAGE}/tessavir.ico)
execute_process(COMMAND ${STRIP} --strip-debug ${STAGE}/tessavir.exe ${STAGE}/tessavir-convert.exe
  ${STAGE}/tessavir-answers.exe COMMAND_ERROR_IS_FATAL ANY)

execute_process(
  COMMAND ${WIXL} --arch x64 --output ${OUT}.part
    -D Version=${VERSION} -D DisplayVersion=${DISPLAY_VERSION}
    -D Window=tessavir.exe -D Convert=tessavir-convert.exe -D Answers=tessavir-answers.exe
    -D Template=dimona_template.xlsx -D Example=voorbeeld.xlsx -D Icon=tessavir.ico
    ${WXS}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE built OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT built EQUAL 0 OR NOT EXISTS ${OUT}.part)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "wixl could not make ${OUT}:\n${said}")
endif()
file(RENAME ${OUT}.part ${OUT})
