# Run inside the minimal system after `apt-get install ./tessavir_….deb`:
# the installed programs, files and menu entry, as a user meets them.
#   bash check-installed.sh VERSION
set -euo pipefail
version=$1
export DEBIAN_FRONTEND=noninteractive

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

for file in /usr/bin/tessavir /usr/bin/tessavir-convert /usr/bin/tessavir-answers \
  /usr/share/tessavir/dimona_template.xlsx /usr/share/tessavir/voorbeeld.xlsx \
  /usr/share/tessavir/modele_dimona.xlsx /usr/share/tessavir/exemple.xlsx \
  /usr/share/man/man1/tessavir-convert.1.gz /usr/share/man/man1/tessavir-answers.1.gz \
  /usr/share/man/fr/man1/tessavir-convert.1.gz /usr/share/man/fr/man1/tessavir-answers.1.gz \
  /usr/share/applications/tessavir.desktop \
  /usr/share/icons/hicolor/48x48/apps/tessavir.png /usr/share/icons/hicolor/scalable/apps/tessavir.svg; do
  [[ -f $file ]] || fail "$file is not installed"
done
echo "installed files: present"

developer=$(dpkg-query -W -f='${Package} ${Status}\n' | awk '$1 ~ /-dev$/ && $4 == "installed" { print $1 }')
[[ -z $developer ]] || fail "development packages came with it: $developer"
dpkg-query -W -f='${Status}' qt6-qpa-plugins | grep -q 'install ok installed' ||
  fail "Qt's platform plugins are not installed: the window could not open"
echo "dependencies: runtime packages only, Qt's platform plugins among them"

[[ $(tessavir-convert --version) == "tessavir-convert $version" ]] || fail "tessavir-convert --version"
[[ $(tessavir --version) == "tessavir $version" ]] || fail "tessavir --version"
[[ $(tessavir-answers --version) == "tessavir-answers $version" ]] || fail "tessavir-answers --version"
echo "versions: tessavir, tessavir-convert and tessavir-answers $version"

work=$(mktemp -d)
cp /usr/share/tessavir/voorbeeld.xlsx "$work/"
names=$(cd / && tessavir-convert "$work/voorbeeld.xlsx") || fail "tessavir-convert on the example"
data=$(sed -n 1p <<<"$names")
go=$(sed -n 2p <<<"$names")
[[ $data == FI.DIMN.*.1.1 && $go == GO.DIMN.*.1 ]] || fail "unexpected names: $names"
[[ -f $work/$data && -f $work/$go && ! -s $work/$go ]] || fail "the pair is not beside the example"
first=$(head -n 1 "$work/$data")
[[ $first == '<?xml version="1.0" encoding="UTF-8"?>'* ]] ||
  fail "the data file does not start as an XML document: $first"
forms=$(grep -c '<Form>' "$work/$data") || fail "the data file declares no person"
echo "the installed example converts: $data ($forms persons) and $go"

# The French example, in French, in a folder of its own: beside the Dutch
# example's pair, the same persons would rightly be found declared already.
mkdir "$work/fr"
cp /usr/share/tessavir/exemple.xlsx "$work/fr/"
said=$(cd / && TESSAVIR_TAAL=fr tessavir-convert --check "$work/fr/exemple.xlsx") ||
  fail "tessavir-convert --check on the French example"
[[ $said == $'4 personnes : 2 ouvriers, 2 employés\n0 erreur et 0 avertissement trouvés.' ]] ||
  fail "the French example checks as: $said"
echo "the installed French example checks, in French"

# The channel's acknowledgement of that data file, read back.
cat >"$work/FO.ACRF.000123.20240903.00001.T.1.1" <<EOF_ACRF
<?xml version="1.0" encoding="UTF-8"?>
<ACRF><Form><FileReference><FileName>$data</FileName></FileReference>
<ReceptionResult><ResultCode>1</ResultCode></ReceptionResult></Form></ACRF>
EOF_ACRF
said=$(cd / && tessavir-answers "$work") || fail "tessavir-answers on an acknowledgement"
[[ $said == "Het bestand $data is ontvangen." ]] || fail "tessavir-answers said: $said"
echo "the installed tessavir-answers reads an acknowledgement"

apt-get install -y -qq --no-install-recommends desktop-file-utils man-db >"$work/tools.log" 2>&1 ||
  { cat "$work/tools.log"; fail "desktop-file-utils and man-db could not be installed"; }
desktop-file-validate /usr/share/applications/tessavir.desktop || fail "desktop-file-validate"
echo "desktop file: valid"
for program in tessavir-convert tessavir-answers; do
  warnings=$(MANWIDTH=80 man --warnings $program 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "the manual page of $program has warnings: $warnings"
  page=$(MANWIDTH=80 man $program 2>/dev/null) || fail "man $program"
  [[ $page == *"${program^^}"* && $page == *--version* ]] ||
    fail "man $program does not show the manual page"
  echo "manual page: man $program shows it without warnings"
done
