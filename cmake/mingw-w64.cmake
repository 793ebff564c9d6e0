# Toolchain for building Tessavir for 64-bit Windows on Debian with mingw-w64
# (package g++-mingw-w64-x86-64-posix: the POSIX thread model, which has
# std::thread and std::mutex). Programs are linked statically, so they run
# without the compiler's DLLs beside them, and so are the libraries they use
# (zlib from libz-mingw-w64-dev). Where Wine is installed, CMake runs the
# programs through it (tests and test discovery).
#
# Libraries built for Windows elsewhere are found through CMAKE_FIND_ROOT_PATH
# given on the command line, which this file extends (make windows gives the
# prefixes of scripts/build-windows-libraries):
#
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64.cmake \
#     -DCMAKE_FIND_ROOT_PATH="prefix1;prefix2"
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSAVIR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSAVIR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSAVIR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSAVIR_MINGW}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TESSAVIR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)

# Without address space randomisation: with it, Wine 8 now and then fails to
# start a program at all ("failed to map the shared user data", when the
# loader's heap happens to grow into the address Windows reserves for it).
if(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR setarch x86_64 --addr-no-randomize /usr/lib/wine/wine64)
endif()
