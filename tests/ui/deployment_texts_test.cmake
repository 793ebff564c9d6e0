# The deployer's texts reach the program exactly as the build settings give
# them, quotes, backslashes and letters outside ASCII included, in each
# language, the Dutch ones standing in where a language has none of its own;
# a text of more than one line is refused.
#   cmake -DCXX=compiler -DSOURCE_DIR=tree -DWORK_DIR=scratch -P deployment_texts_test.cmake
include(${SOURCE_DIR}/cmake/deployment_texts.cmake)

if(MODE STREQUAL "two lines")
  set(TESSAVIR_OWNER_NOTICE "Tessavir")
  set(TESSAVIR_SUPPORT_LINE "Bij vragen\ncontacteer ons")
  tessavir_write_deployment_texts(${WORK_DIR}/unused.h "nl")
  return()
endif()

set(TESSAVIR_OWNER_NOTICE "Sociaal Secretariaat \"Zoë\" C:\\Dimona\\")
set(TESSAVIR_SUPPORT_LINE "Bij vragen contacteer Ærø & co op 09 123 45 67 (\\n is geen regeleinde)")
set(TESSAVIR_SUPPORT_LINE_FR "Pour toute question : « Ærø » au 09 123 45 67")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/ui/core)
tessavir_write_deployment_texts(${WORK_DIR}/ui/core/deployment_texts.h "nl;fr")
file(WRITE ${WORK_DIR}/print.cpp [[
#include <cstdio>

#include "ui/core/deployment_texts.h"

int main() {
  for (const tv::DeploymentTexts& texts : tv::kDeploymentTexts) {
    std::printf("%.*s|%.*s|%.*s\n", static_cast<int>(texts.language.size()), texts.language.data(),
                static_cast<int>(texts.ownerNotice.size()), texts.ownerNotice.data(),
                static_cast<int>(texts.supportLine.size()), texts.supportLine.data());
  }
}
]])
execute_process(COMMAND ${CXX} -std=c++20 -I${WORK_DIR} ${WORK_DIR}/print.cpp -o ${WORK_DIR}/print
  RESULT_VARIABLE built ERROR_VARIABLE errors)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the header does not compile:\n${errors}")
endif()
execute_process(COMMAND ${WORK_DIR}/print OUTPUT_VARIABLE printed RESULT_VARIABLE ran)
set(expected "nl|${TESSAVIR_OWNER_NOTICE}|${TESSAVIR_SUPPORT_LINE}\n")
string(APPEND expected "fr|${TESSAVIR_OWNER_NOTICE}|${TESSAVIR_SUPPORT_LINE_FR}\n")
if(NOT ran EQUAL 0 OR NOT printed STREQUAL "${expected}")
  message(FATAL_ERROR "the program holds \"${printed}\", not \"${expected}\"")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR} "-DMODE=two lines"
    -P ${CMAKE_CURRENT_LIST_FILE}
  RESULT_VARIABLE refused ERROR_VARIABLE said)
if(refused EQUAL 0 OR NOT said MATCHES "must stand on one line")
  message(FATAL_ERROR "a text of two lines was not refused: ${said}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
