# tessavir_platform_sources(TARGET NAME... [WINDOWS FILE...]): the platform's
# file of each NAME, added to TARGET's private sources. NAME is a path in the
# calling folder without its ending: platform/clock stands for
# platform/clock_windows.cpp on Windows and platform/clock_posix.cpp on the
# other systems. Where a system has a file of its own it wins (write_back_linux
# on Linux), and where none fits, NAME_none.cpp is taken (the function is then
# left undone):
#
#   Windows          NAME_windows.cpp, else NAME_none.cpp
#   Linux            NAME_linux.cpp, else NAME_posix.cpp, else NAME_none.cpp
#   other systems    NAME_posix.cpp, else NAME_none.cpp
#
# The FILEs after WINDOWS are whole file names, added on Windows alone (the
# code of Windows' own that has no counterpart elsewhere). A NAME without any
# file is an error when CMake configures.
function(tessavir_platform_sources target)
  cmake_parse_arguments(P "" "" "WINDOWS" ${ARGN})
  if(WIN32)
    set(endings _windows _none)
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(endings _linux _posix _none)
  else()
    set(endings _posix _none)
  endif()
  set(sources "")
  foreach(name IN LISTS P_UNPARSED_ARGUMENTS)
    set(found "")
    foreach(ending IN LISTS endings)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}${ending}.cpp)
        set(found ${name}${ending}.cpp)
        break()
      endif()
    endforeach()
    if(NOT found)
      list(JOIN endings ".cpp, " tried)
      message(FATAL_ERROR "tessavir_platform_sources: no file for ${name} on ${CMAKE_SYSTEM_NAME}"
        " in ${CMAKE_CURRENT_SOURCE_DIR} (tried the endings ${tried}.cpp)")
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(WIN32)
    list(APPEND sources ${P_WINDOWS})
  endif()
  target_sources(${target} PRIVATE ${sources})
endfunction()
