#!/bin/sh
# Every option that `tessavir-convert --help` names has its own entry in the
# manual page tessavir-convert(1), and man shows the page without a warning
# (where man is installed).
#   manual_page_test.sh PROGRAM PAGE
set -eu
program=$1
page=$2
options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "no options found in --help"; exit 1; }
status=0
for option in $options; do
  entry=".B $(printf '%s' "$option" | sed 's/-/\\-/g')"
  if ! grep -qxF -- "$entry" "$page"; then
    echo "the manual page has no entry for $option"
    status=1
  fi
done
if command -v man >/dev/null 2>&1; then
  # In a locale every system has, whatever the caller's (one not installed
  # makes man warn of itself).
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "man warns about the manual page: $warnings"
    status=1
  fi
fi
exit $status
