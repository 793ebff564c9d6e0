#!/bin/sh
# The layers keep to their order: the reader (xlsx/) includes nothing but
# base/ and itself; the layers above it reach into it only through its
# public headers; the XML tokenizer names no spreadsheet word.
#   layers_test.sh SOURCE_DIR
set -eu
root=$1
cd "$root"
status=0

# The reader's public headers: what conversion/, answers/, cli/ and ui/ may include.
public='xlsx/cell_value.h xlsx/file_start.h xlsx/plain_file.h xlsx/workbook.h xlsx/xml_stream.h'

includes() {  # the project's own includes in the files under the given folders
  grep -rHn --include='*.h' --include='*.cpp' '^#include "' "$@" | sed 's/:\([0-9]*\):#include "\([^"]*\)".*/:\1: \2/'
}

bad=$(includes xlsx | grep -v ': base/' | grep -v ': xlsx/' || true)
if [ -n "$bad" ]; then
  echo "xlsx/ includes something outside base/ and itself:"
  echo "$bad"
  status=1
fi

bad=$(includes conversion answers cli ui | grep ': xlsx/' | while read -r where header; do
  case " $public " in *" $header "*) ;; *) echo "$where $header" ;; esac
done)
if [ -n "$bad" ]; then
  echo "a layer above the reader includes one of its inner headers (public: $public):"
  echo "$bad"
  status=1
fi

tokenizer=$(ls xlsx/xml_tokenizer* xlsx/text_search* 2>/dev/null || true)
if [ -n "$tokenizer" ]; then
  bad=$(grep -Hni -E 'spreadsheet|worksheet|sheet|workbook|shared.?string|\brows?\b|\bcells?\b|"(c|v|r|s|t|si|sst|is)"' $tokenizer || true)
  if [ -n "$bad" ]; then
    echo "the XML tokenizer names a spreadsheet word:"
    echo "$bad"
    status=1
  fi
fi
exit $status
