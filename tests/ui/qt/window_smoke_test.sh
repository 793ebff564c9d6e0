#!/bin/sh
# window_smoke_test.sh TESSAVIR SEND_CLOSE_REQUEST
# Starts the real program on a virtual X display, waits for its window titled
# "Tessavir", asks it to close as the close box does, and expects the program to
# end with exit status 0. Every wait is bounded.
set -eu
program=$1
close_request=$2

if [ -z "${TESSAVIR_SMOKE_INNER:-}" ]; then
  export TESSAVIR_SMOKE_INNER=1
  exec timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$@"
fi

unset QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# At most 60 seconds in all: then timeout ends it with status 124.
timeout 60 "$program" >"$work/out.txt" 2>&1 &
pid=$!

if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessavir$' | head -n 1) ||
  [ -z "$window" ]; then
  echo "no window titled Tessavir appeared" >&2
  cat "$work/out.txt" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
echo "window $window"

"$close_request" "$window"

status=0
wait "$pid" || status=$?
cat "$work/out.txt"
if [ "$status" -eq 124 ]; then
  echo "the program did not end after the close request" >&2
  exit 1
elif [ "$status" -ne 0 ]; then
  echo "the program ended with exit status $status, expected 0" >&2
  exit 1
fi
echo "closed with exit status 0"
