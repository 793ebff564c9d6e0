# The deployer's texts in the window: the owner notice in front of the
# version text on the owner button, and the support line on the canvas. Each
# employer that ships the tool puts its own there, as build settings:
#   cmake -DTESSAVIR_OWNER_NOTICE="..." -DTESSAVIR_SUPPORT_LINE="Bij vragen contacteer ..."
# The texts are UTF-8, on one line each.

# Writes `header`, defining TESSAVIR_OWNER_NOTICE and TESSAVIR_SUPPORT_LINE as
# C string literals holding `owner_notice` and `support_line` exactly. The
# header is rewritten only when its content changes.
function(tessavir_write_deployment_texts header owner_notice support_line)
  foreach(name owner_notice support_line)
    set(text "${${name}}")
    if(text MATCHES "[\n\r\t]")
      string(TOUPPER "TESSAVIR_${name}" setting)
      message(FATAL_ERROR "${setting}: the text must stand on one line: \"${text}\"")
    endif()
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${name}_literal "\"${text}\"")
  endforeach()
  file(CONFIGURE OUTPUT "${header}" CONTENT [[
#pragma once

// Made by the build from its settings TESSAVIR_OWNER_NOTICE and
// TESSAVIR_SUPPORT_LINE (cmake/deployment_texts.cmake): the deployer's texts.

#define TESSAVIR_OWNER_NOTICE @owner_notice_literal@
#define TESSAVIR_SUPPORT_LINE @support_line_literal@
]] @ONLY)
endfunction()
