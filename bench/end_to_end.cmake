# The end-to-end benchmark: whole tessavir-convert processes against the floor
# program on generated workbooks (make bench-end-to-end). Plain programs, not
# Google Benchmark ones.
find_package(ZLIB REQUIRED)

add_library(tessavir_workbook_generator STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/workbook_generator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/hostile_workbooks.cpp)
target_include_directories(tessavir_workbook_generator PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessavir_workbook_generator PUBLIC tessavir_compile_settings
  PRIVATE tessavir::libzip ZLIB::ZLIB)

add_executable(tessavir_make_workbook ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/make_workbook.cpp)
target_link_libraries(tessavir_make_workbook PRIVATE tessavir_workbook_generator)

# Inflating a workbook's two parts, shared by the floor and the peers.
add_library(tessavir_part_inflater STATIC ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/part_inflater.cpp)
target_include_directories(tessavir_part_inflater PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessavir_part_inflater PUBLIC tessavir_compile_settings tessavir::libzip
  PRIVATE ZLIB::ZLIB)

add_executable(tessavir_floor ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/floor.cpp)
target_link_libraries(tessavir_floor PRIVATE tessavir_part_inflater)

# The peers: other readers of the same parts (pugixml, Expat streamed, a hand
# scan), timed beside the dry run (tessavir_end_to_end --peers). pugixml is
# found here only: nothing outside bench/ uses it.
find_package(pugixml REQUIRED)
add_executable(tessavir_peers
  ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/peers_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/peer_hand_scan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/peer_pugixml.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/peer_expat.cpp)
target_link_libraries(tessavir_peers PRIVATE tessavir_part_inflater pugixml::pugixml tessavir::expat)

add_executable(tessavir_end_to_end ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end/end_to_end.cpp)
target_include_directories(tessavir_end_to_end PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tessavir_end_to_end PRIVATE tessavir_compile_settings)
target_compile_definitions(tessavir_end_to_end PRIVATE
  TESSAVIR_CONVERT="$<TARGET_FILE:tessavir-convert>"
  TESSAVIR_FLOOR="$<TARGET_FILE:tessavir_floor>"
  TESSAVIR_PEERS="$<TARGET_FILE:tessavir_peers>"
  TESSAVIR_MAKE_WORKBOOK="$<TARGET_FILE:tessavir_make_workbook>"
  TESSAVIR_END_TO_END_CACHE="${CMAKE_BINARY_DIR}/end_to_end")
add_dependencies(tessavir_end_to_end tessavir-convert tessavir_floor tessavir_peers
  tessavir_make_workbook)
