#!/bin/sh
# given_workbook_smoke_test.sh TESSAVIR SEND_CLOSE_REQUEST WORKBOOK
# The real program on a virtual X display, with a file handed to it as its
# argument, as the desktop's "Open with" and the menu entry's %f hand it:
#   - a file named .XLSX: the window comes up with the box "Verkeerd bestand";
#     once the box is closed the window waits; its close box ends the program
#     with exit status 0;
#   - a copy of WORKBOOK, a good one: converted without the window; the box
#     "Dimona bestanden aangemaakt" ends the program with exit status 1, and the
#     pair lies beside the copy.
# Every wait is bounded.
set -eu
program=$1
close_request=$2
workbook=$3

if [ -z "${TESSAVIR_SMOKE_INNER:-}" ]; then
  export TESSAVIR_SMOKE_INNER=1
  exec timeout 150 xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$@"
fi

unset QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$workbook" "$work/juli.XLSX"
cp "$workbook" "$work/Lonen juli.xlsx"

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
echo "both passed"
