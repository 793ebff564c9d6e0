# The deployer's texts reach the program exactly as the build settings give
# them, quotes, backslashes and letters outside ASCII included; a text of more
# than one line is refused.
#   cmake -DCXX=compiler -DSOURCE_DIR=tree -DWORK_DIR=scratch -P deployment_texts_test.cmake
include(${SOURCE_DIR}/cmake/deployment_texts.cmake)

if(MODE STREQUAL "two lines")
  tessavir_write_deployment_texts(${WORK_DIR}/unused.h "Tessavir" "Bij vragen\ncontacteer ons")
  return()
endif()

set(owner "Sociaal Secretariaat \"Zoë\" C:\\Dimona\\")
set(support "Bij vragen contacteer Ærø & co op 09 123 45 67 (\\n is geen regeleinde)")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/ui/core)
tessavir_write_deployment_texts(${WORK_DIR}/ui/core/deployment_texts.h "${owner}" "${support}")
file(WRITE ${WORK_DIR}/print.cpp [[
#include <cstdio>

#include "ui/core/deployment_texts.h"

int main() { return std::fputs(TESSAVIR_OWNER_NOTICE "|" TESSAVIR_SUPPORT_LINE, stdout) < 0; }
]])
execute_process(COMMAND ${CXX} -I${WORK_DIR} ${WORK_DIR}/print.cpp -o ${WORK_DIR}/print
  RESULT_VARIABLE built ERROR_VARIABLE errors)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the header does not compile:\n${errors}")
endif()
execute_process(COMMAND ${WORK_DIR}/print OUTPUT_VARIABLE printed RESULT_VARIABLE ran)
if(NOT ran EQUAL 0 OR NOT printed STREQUAL "${owner}|${support}")
  message(FATAL_ERROR "the program holds \"${printed}\", not \"${owner}|${support}\"")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR} "-DMODE=two lines"
    -P ${CMAKE_CURRENT_LIST_FILE}
  RESULT_VARIABLE refused ERROR_VARIABLE said)
if(refused EQUAL 0 OR NOT said MATCHES "must stand on one line")
  message(FATAL_ERROR "a text of two lines was not refused: ${said}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
