# The deployer's texts in the window: the owner notice in front of the
# version text on the owner button, and the support line on the canvas. Each
# employer that ships the tool puts its own there, as build settings, one of
# each per language the window speaks: TESSAVIR_OWNER_NOTICE and
# TESSAVIR_SUPPORT_LINE in Dutch, TESSAVIR_OWNER_NOTICE_FR and
# TESSAVIR_SUPPORT_LINE_FR in French, and so on for each catalog:
#   cmake -DTESSAVIR_SUPPORT_LINE="Bij vragen contacteer ..." \
#         -DTESSAVIR_SUPPORT_LINE_FR="Questions ? Contactez ..."
# The texts are UTF-8, on one line each.

# Writes `header`, a table of the deployer's texts in each of `languages`
# ("nl" first), taken exactly from the variables TESSAVIR_OWNER_NOTICE and
# TESSAVIR_SUPPORT_LINE (Dutch) and TESSAVIR_OWNER_NOTICE_<LANGUAGE> and
# TESSAVIR_SUPPORT_LINE_<LANGUAGE> (each other language; where one is not set,
# the Dutch text stands in). The header is rewritten only when its content
# changes.
function(tessavir_write_deployment_texts header languages)
  set(entries "")
  foreach(language IN LISTS languages)
    string(TOUPPER "${language}" upper)
    set(row "")
    foreach(name OWNER_NOTICE SUPPORT_LINE)
      set(setting "TESSAVIR_${name}_${upper}")
      if(language STREQUAL "nl" OR NOT DEFINED ${setting})
        set(setting "TESSAVIR_${name}")
      endif()
      set(text "${${setting}}")
      if(text MATCHES "[\n\r\t]")
        message(FATAL_ERROR "${setting}: the text must stand on one line: \"${text}\"")
      endif()
      string(REPLACE "\\" "\\\\" text "${text}")
      string(REPLACE "\"" "\\\"" text "${text}")
      string(APPEND row ", \"${text}\"")
    endforeach()
    string(APPEND entries "    {\"${language}\"${row}},\n")
  endforeach()
  file(CONFIGURE OUTPUT "${header}" CONTENT [[
#pragma once

// Made by the build from its settings TESSAVIR_OWNER_NOTICE(_<LANGUAGE>) and
// TESSAVIR_SUPPORT_LINE(_<LANGUAGE>) (cmake/deployment_texts.cmake): the
// deployer's texts, in each language the window speaks.

#include <string_view>

namespace tv {

struct DeploymentTexts {
  std::string_view language;
  std::string_view ownerNotice;
  std::string_view supportLine;
};

inline constexpr DeploymentTexts kDeploymentTexts[] = {
@entries@};

}  // namespace tv
]] @ONLY)
endfunction()
