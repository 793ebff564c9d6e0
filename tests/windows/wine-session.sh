# A Wine of its own for the Windows build's tests and pictures; sourced by
# tests/windows/run-tests and scripts/screenshot-window-windows (bash).
#
#   wine_session_start DIR   a fresh prefix in DIR, made without a display, and
#                            a server that stays; Times New Roman is drawn in
#                            its metric twin Liberation Serif
#   wine_session_dpi DPI     the screen's scale, in dots per inch (before
#                            wine_session_display)
#   wine_session_display     a virtual X display with the clerks' Belgian
#                            keyboard (AZERTY, layout be) and a window
#                            manager (openbox); the server started again on it
#   wine_run PROGRAM ARGS... runs a Windows program; its exit status is the
#                            program's
#   wine_session_stop        stops the server and the display, removes DIR
#
# Rules kept (Wine's own ways): a fresh prefix offers to install Mono and
# Gecko and waits, so both are switched off and the prefix is made once,
# without a display; Wine's background programs inherit standard output and
# error, so Wine's output always goes to files, never to a pipe someone waits
# on; a program's windows are drawn by whichever display the server's desktop
# started on, so the server starts again once the display is there; Wine reads
# the keyboard's layout when a program starts, so the layout is set before.
# Wine's menu builder is switched off: it would copy every Start-menu shortcut
# that the installer's test makes into this machine's own menus (~/.local).

wine_session_dir=
wine_session_xvfb=
wine_session_openbox=
wine_server=/usr/lib/wine/wineserver64
# Wine names Unix files in the locale's character set, and xdotool reads the
# text it types in it: UTF-8 whatever the caller's locale, so that a folder
# named "Lonen é" here is the same folder there.
export LC_ALL=C.UTF-8
# Without address space randomisation: with it, Wine 8 now and then fails to
# start a program ("failed to map the shared user data").
wine_program=(setarch x86_64 --addr-no-randomize /usr/lib/wine/wine64)

wine_run() {
  "${wine_program[@]}" "$@"
}

wine_session_start() {
  wine_session_dir=$1
  export WINEPREFIX="$wine_session_dir/prefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  # Stays 120 s after the last program: without it every program waits for a
  # new server, and the first can hang.
  "$wine_server" -p 120
  wine_run cmd /c exit >"$wine_session_dir/warm-up.log" 2>&1 ||
    { cat "$wine_session_dir/warm-up.log" >&2; return 1; }
  wine_run reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ \
    /d 'Liberation Serif' /f >"$wine_session_dir/fonts.log" 2>&1 ||
    { cat "$wine_session_dir/fonts.log" >&2; return 1; }
}

wine_session_dpi() {
  wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >"$wine_session_dir/dpi.log" 2>&1 || { cat "$wine_session_dir/dpi.log" >&2; return 1; }
}

wine_session_display() {
  local number_file="$wine_session_dir/display-number"
  # -noreset: the server keeps its keyboard layout when its last client
  # leaves, as it does between the commands below.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" \
    >"$wine_session_dir/xvfb.log" 2>&1 &
  wine_session_xvfb=$!
  local waited=0
  until [[ -s "$number_file" ]]; do
    ((waited++ < 100)) || { echo "Xvfb did not start" >&2; cat "$wine_session_dir/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$number_file")"
  # The clerks' keyboard: with it "é" has a key of its own, and xdotool never
  # remaps a key to type a character, a change Wine does not always see.
  setxkbmap -layout be >"$wine_session_dir/setxkbmap.log" 2>&1 || true
  local layout keys
  layout=$(setxkbmap -query 2>&1) keys=$(xmodmap -pk 2>&1) || true
  grep -qx 'layout: *be' <<<"$layout" && [[ "$keys" == *"(eacute)"* ]] ||
    { echo "the display did not take the Belgian keyboard (setxkbmap be):" >&2
      cat "$wine_session_dir/setxkbmap.log" >&2; echo "$layout" >&2; return 1; }
  openbox --sm-disable >"$wine_session_dir/openbox.log" 2>&1 &
  wine_session_openbox=$!
  waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((waited++ < 100)) || { echo "openbox did not start" >&2; cat "$wine_session_dir/openbox.log" >&2; return 1; }
    sleep 0.1
  done
  "$wine_server" -k 2>/dev/null || true
  "$wine_server" -w 2>/dev/null || true
  "$wine_server" -p 120
  # The new server's background programs start with this run, so they hold
  # this file and not the output of whatever runs next.
  wine_run cmd /c exit >"$wine_session_dir/warm-up-display.log" 2>&1 ||
    { cat "$wine_session_dir/warm-up-display.log" >&2; return 1; }
}

wine_session_stop() {
  [[ -n "$wine_session_dir" ]] || return 0
  "$wine_server" -k 2>/dev/null || true
  "$wine_server" -w 2>/dev/null || true
  local process
  for process in "$wine_session_openbox" "$wine_session_xvfb"; do
    if [[ -n "$process" ]]; then
      kill "$process" 2>/dev/null || true
      wait "$process" 2>/dev/null || true
    fi
  done
  wine_session_openbox=
  wine_session_xvfb=
  rm -rf "$wine_session_dir"
  wine_session_dir=
}
