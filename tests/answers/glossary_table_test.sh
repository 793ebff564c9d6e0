#!/bin/sh
# answers/glossary_table.inc is what answers/make-glossary-table makes of the
# glossary now: made again into a scratch file, it is the same, byte for byte.
#   glossary_table_test.sh PYTHON SOURCE_DIR GLOSSARY_FOLDER
set -eu
python=$1
source=$2
glossary=$3
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
"$python" "$source/answers/make-glossary-table" "$glossary" "$scratch" >/dev/null
if ! cmp -s "$scratch" "$source/answers/glossary_table.inc"; then
  echo "answers/glossary_table.inc differs from what make-glossary-table makes:"
  diff "$source/answers/glossary_table.inc" "$scratch" | head -20
  exit 1
fi
