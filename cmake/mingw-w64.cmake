# Toolchain for building Tessavir for 64-bit Windows on Debian with mingw-w64
# (package g++-mingw-w64-x86-64-posix: the POSIX thread model, which has
# std::thread and std::mutex). Programs are linked statically, so they run
# without the compiler's DLLs beside them; where Wine is installed, CMake runs
# them through it (tests and test discovery).
#
#   cmake -S tests/windows -B build-windows -G Ninja --toolchain cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSAVIR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSAVIR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSAVIR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSAVIR_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSAVIR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

if(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
