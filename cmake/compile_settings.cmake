# tessavir_compile_settings: the settings every target of the project compiles
# with: C++20, the compiler's warnings, and on Windows the UTF-16 API as of
# Windows 10. Each target links it, most of them through tessavir_base, which
# the core's libraries link publicly.
add_library(tessavir_compile_settings INTERFACE)
target_compile_features(tessavir_compile_settings INTERFACE cxx_std_20)
if(MSVC)
  # Sources are UTF-8; std::filesystem and the tests rely on standard C++.
  target_compile_options(tessavir_compile_settings INTERFACE /W4 /utf-8 /permissive-
    /Zc:__cplusplus)
else()
  # A switch over an enumeration that misses one of its values does not compile.
  target_compile_options(tessavir_compile_settings INTERFACE -Wall -Wextra -Wpedantic
    -Werror=switch)
endif()
if(WIN32)
  target_compile_definitions(tessavir_compile_settings INTERFACE UNICODE _UNICODE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 _CRT_SECURE_NO_WARNINGS)
endif()
