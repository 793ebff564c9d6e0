#!/bin/sh
# The catalogs are whole and up to date: po/tessavir.pot holds every text the
# sources mark for translation, and each po/<language>.po translates every
# one of them, none left fuzzy, with the same {names} (msgfmt --check). After
# a text is added or changed: scripts/update-catalogs, then translate.
#   catalogs_test.sh SOURCE_DIR
set -eu
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
"$root/scripts/make-catalog-template" >"$work/tessavir.pot"
if ! diff -u "$root/po/tessavir.pot" "$work/tessavir.pot" >"$work/diff"; then
  echo "po/tessavir.pot is not up to date with the sources: run scripts/update-catalogs"
  head -n 40 "$work/diff"
  status=1
fi
for catalog in "$root"/po/*.po; do
  name=$(basename "$catalog")
  if ! msgcmp "$catalog" "$work/tessavir.pot" 2>"$work/msgcmp"; then
    echo "$name lacks translations:"
    head -n 40 "$work/msgcmp"
    status=1
  fi
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$catalog" | grep -c '^msgid' || true)
  if [ "$fuzzy" -gt 0 ]; then
    echo "$name has $fuzzy fuzzy translations: check them and take their fuzzy mark off"
    status=1
  fi
  if ! msgfmt --check --output-file=/dev/null "$catalog" 2>"$work/msgfmt"; then
    echo "$name does not pass msgfmt --check:"
    cat "$work/msgfmt"
    status=1
  fi
done
exit $status
