#!/bin/sh
# given_workbook_smoke_test.sh TESSAVIR SEND_CLOSE_REQUEST WORKBOOK WARNED_WORKBOOK ANSWER
# The real program on a virtual X display with the clerks' Belgian keyboard,
# with a file handed to it as its argument, as the desktop's "Open with" and
# the menu entry's %f hand it:
#   - a file named .XLSX: the window comes up with the box "Verkeerd bestand";
#     once the box is closed the window waits; its close box ends the program
#     with exit status 0;
#   - a copy of WORKBOOK, a good one: converted without the window; the box
#     "Dimona bestanden aangemaakt" ends the program with exit status 1, and the
#     pair lies beside the copy;
#   - a copy of WARNED_WORKBOOK, whose pair carries warnings: the question
#     "Waarschuwingen in Excel bestand" comes first. Escape (its answer is
#     "Niet aanmaken") ends the program after its 2-second pause with exit
#     status 0 and nothing written; Tab to "Aanmaken" and Space write the pair
#     and show the files box, which ends it with exit status 1;
#   - a copy of ANSWER, an acknowledgement of the channel: read without the
#     window; the box "Dimona-antwoorden gelezen" says the file was received,
#     and ends the program with exit status 0.
# Every wait is bounded.
set -eu
program=$1
close_request=$2
workbook=$3
warned=$4
answer=$5

if [ -z "${TESSAVIR_SMOKE_INNER:-}" ]; then
  export TESSAVIR_SMOKE_INNER=1
  # -noreset: the server keeps the keyboard layout set below when its last
  # client leaves (setxkbmap itself is one).
  exec timeout 150 xvfb-run -a -s "-noreset -screen 0 1024x768x24" sh "$0" "$@"
fi

unset QT_QPA_PLATFORM
setxkbmap be
setxkbmap -query | grep -q '^layout: *be$' || { echo "the display did not take setxkbmap be" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$workbook" "$work/juli.XLSX"
cp "$workbook" "$work/Lonen juli.xlsx"
mkdir "$work/nee" "$work/ja"
cp "$warned" "$work/nee/augustus.xlsx"
cp "$warned" "$work/ja/augustus.xlsx"

fail() {
  echo "$*" >&2
  cat "$work/out.txt" >&2
  exit 1
}

# The id of the visible window titled exactly $1, waiting up to 30 seconds.
window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# Waits for the program and checks its exit status is $1.
expect_exit() {
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

echo "-- a file named .XLSX given"
timeout 60 "$program" "$work/juli.XLSX" >"$work/out.txt" 2>&1 &
pid=$!
box=$(window "Verkeerd bestand") && [ -n "$box" ] || fail "no box Verkeerd bestand"
main=$(window Tessavir) && [ -n "$main" ] || fail "no window Tessavir under the box"
"$close_request" "$box"
sleep 1
[ -n "$(window Tessavir)" ] || fail "the window is gone after the box"
"$close_request" "$main"
expect_exit 0

echo "-- a good workbook given"
timeout 60 "$program" "$work/Lonen juli.xlsx" >"$work/out.txt" 2>&1 &
pid=$!
box=$(window "Dimona bestanden aangemaakt") && [ -n "$box" ] || fail "no box Dimona bestanden aangemaakt"
xdotool search --onlyvisible --name '^Tessavir$' >/dev/null 2>&1 && fail "the window came up"
"$close_request" "$box"
expect_exit 1
ls "$work"/FI.DIMN.* "$work"/GO.DIMN.* >/dev/null 2>&1 || fail "no pair beside the workbook"
# Keys typed into the window $1, which has the keyboard once it is focused.
keys() {
  box=$1
  shift
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key --delay 100 "$@"
}

echo "-- a workbook with warnings given: Escape is Niet aanmaken"
timeout 60 "$program" "$work/nee/augustus.xlsx" >"$work/out.txt" 2>&1 &
pid=$!
box=$(window "Waarschuwingen in Excel bestand") && [ -n "$box" ] ||
  fail "no box Waarschuwingen in Excel bestand"
answered=$(date +%s%N)
keys "$box" Escape
expect_exit 0
paused=$((($(date +%s%N) - answered) / 1000000))
[ "$paused" -ge 2000 ] || fail "the program ended ${paused} ms after the answer, before its pause"
[ -z "$(find "$work/nee" -name '*DIMN*')" ] || fail "written although declined"
[ "$(ls -A "$work/nee")" = "augustus.xlsx" ] || fail "left behind: $(ls -A "$work/nee")"

echo "-- a workbook with warnings given: Aanmaken"
timeout 60 "$program" "$work/ja/augustus.xlsx" >"$work/out.txt" 2>&1 &
pid=$!
box=$(window "Waarschuwingen in Excel bestand") && [ -n "$box" ] ||
  fail "no box Waarschuwingen in Excel bestand"
keys "$box" Tab space
box=$(window "Dimona bestanden aangemaakt") && [ -n "$box" ] ||
  fail "no box Dimona bestanden aangemaakt after Aanmaken"
"$close_request" "$box"
expect_exit 1
ls "$work/ja"/FI.DIMN.* "$work/ja"/GO.DIMN.* >/dev/null 2>&1 || fail "no pair after Aanmaken"
echo "-- an answer given"
mkdir "$work/antwoord"
cp "$answer" "$work/antwoord/"
timeout 60 "$program" "$work/antwoord/$(basename "$answer")" >"$work/out.txt" 2>&1 &
pid=$!
box=$(window "Dimona-antwoorden gelezen") && [ -n "$box" ] || fail "no box Dimona-antwoorden gelezen"
xdotool search --onlyvisible --name '^Tessavir$' >/dev/null 2>&1 && fail "the window came up"
"$close_request" "$box"
expect_exit 0
echo "all passed"
