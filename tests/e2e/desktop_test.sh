#!/usr/bin/env bash
# The real programs on a desktop: each edition on an X server of its own screen size with a
# window manager (openbox), driven by key presses and clicks the X server makes. Every screen
# visited shows its whole window, frame and title bar included, on the screen; a screen of
# the size of the one before it takes its place; and the create-words screen's Help leaves
# the help screen minimised while the wizard stays in front and gets the next key.
# Usage: desktop_test.sh <folder of the built programs>
# BRAINSPROUT_TEST_DISPLAY: a free X display number to use (else the X server finds one).
set -euo pipefail
bin=$(cd "$1" && pwd)
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: no $tool (scripts/setup.sh installs it)"; exit 1; }
done
work=$(mktemp -d)
xpid="" wmpid="" pid=""
stop() {  # the program, the window manager and the X server of the edition
  for p in $pid $wmpid $xpid; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  pid="" wmpid="" xpid=""
  return 0
}
trap 'stop; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM
# In the sanitized build: the X keyboard library copies its names with strndup from buffers
# that are not NUL-terminated, which strict string checks take for an overflow.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
# Documents the programs hand to the desktop are only noted.
mkdir -p "$work/path"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$work/opened" >"$work/path/xdg-open"
chmod +x "$work/path/xdg-open"
export PATH="$work/path:$PATH"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls a condition (a command) for at most 15 s.
within() {
  local until=$((SECONDS + 15))
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}
traced() { grep -q -P "$1" "$trace" 2>/dev/null; }
# Lines of the trace after the first n.
since() { tail -n +"$(($1 + 1))" "$trace"; }

# An X server of the given size with openbox on it (none when bare is given); sets DISPLAY
# and the screen's size.
desktop() {
  sw=${1%x*} sh=${1#*x}
  if [ -n "${BRAINSPROUT_TEST_DISPLAY:-}" ]; then
    Xvfb ":$BRAINSPROUT_TEST_DISPLAY" -screen 0 "${1}x24" -nolisten tcp 2>/dev/null &
    xpid=$!
    export DISPLAY=":$BRAINSPROUT_TEST_DISPLAY"
  else
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xpid=$!
    within grep -q . "$work/display" || return 1
    export DISPLAY=":$(head -n 1 "$work/display")"
  fi
  within xprop -root -notype _NET_SUPPORTED >/dev/null 2>&1 || return 1
  [ "${2:-}" = bare ] && return 0
  openbox --sm-disable >/dev/null 2>&1 &
  wmpid=$!
  within sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

# The active window and its frame ("id x y width height"), from its inside and the frame
# extents the window manager announces; fails while there is none or it is not framed yet.
# (Read with the shell's own words: a loaded machine starts processes slowly.)
active_frame() {
  local w line x="" y="" wd="" ht="" viewable="" ext="0 0 0 0"
  if [ -z "$wmpid" ]; then  # no window manager: the window with the keyboard, unframed
    w=$(xdotool getwindowfocus 2>/dev/null) || return 1
  else
    w=$(xdotool getactivewindow 2>/dev/null) || return 1
    line=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
    [[ $line == *=* ]] || return 1
    ext=${line#*= } ext=${ext//,/}
  fi
  while read -r line; do
    case $line in
      "Absolute upper-left X:"*) x=${line##* } ;;
      "Absolute upper-left Y:"*) y=${line##* } ;;
      "Width:"*) wd=${line##* } ;;
      "Height:"*) ht=${line##* } ;;
      "Map State: IsViewable") viewable=1 ;;
    esac
  done < <(xwininfo -id "$w" 2>/dev/null)
  [ -n "$viewable" ] && [ -n "$x" ] || return 1
  set -- $ext
  echo "$w $((x - $1)) $((y - $3)) $((wd + $1 + $2)) $((ht + $3 + $4))"
}

# The screen just shown stands whole on the screen and, when it has the size of the one
# before it, at that one's place: polled until it holds. (A window placed before the window
# manager framed it has its title bar off the screen, so it is not taken for placed.)
last_size="" last_place="" frame=""
placed_well() {
  frame=$(active_frame) || return 1
  set -- $frame
  [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ $(($2 + $4)) -le "$sw" ] && [ $(($3 + $5)) -le "$sh" ] || return 1
  [ "$4x$5" != "$last_size" ] || [ "$2,$3" = "$last_place" ]
}
check_place() {
  if within placed_well; then
    local screen=$1
    set -- $frame
    window=$1 last_size="$4x$5" last_place="$2,$3"
    echo "$SECONDS $edition $screen: frame $4x$5 at $2,$3"
  else
    fail "$edition $1: not whole on the $sw x $sh screen or not in its place (${frame:-no window})"
  fi
}

# A key, then the screen it must show.
step() {
  local n
  n=$(wc -l <"$trace")
  xdotool key "$1"
  if within sh -c "tail -n +$((n + 1)) '$trace' | grep -q -P '\tshow\t$2\$'"; then
    check_place "$2"
  else
    fail "$edition: $1 did not show $2"
  fi
}

# The program starts on its first screen.
start() {
  drive="$work/drive-$1"
  trace="$work/trace-$1"
  mkdir -p "$drive/twdemo/wd" "$drive/twdemo/wv" "$drive/twdemo/st"
  # The story's pages: pictures that exist are enough to go on reading.
  for page in $(seq 20); do : >"$drive/twdemo/st/apic$page.jpg"; done
  BRAINSPROUT_DRIVE_C="$drive" BRAINSPROUT_TRACE="$trace" "$bin/$1" 2>/dev/null &
  pid=$!
  last_size="" last_place=""
  if within traced "\tshow\t$2\$"; then
    check_place "$2"
  else
    fail "$edition: $1 did not show $2"
    return 1
  fi
}

# The wizard's Help (a click at x,y of its window): the help screen waits minimised, the
# wizard stays the active window and its Esc leaves for the main menu.
wizard_help() {
  local wizard=$window n
  n=$(wc -l <"$trace")
  xdotool mousemove --window "$wizard" "$1" "$2" click 1
  within traced '\topen\t.*create\.txt\t' || fail "$edition: Help opened no document"
  iconic() {
    for w in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ,); do
      xprop -id "$w" WM_STATE 2>/dev/null | grep -q "window state: Iconic" && return 0
    done
    return 1
  }
  if [ -n "$wmpid" ]; then
    within iconic || fail "$edition: the help screen is not minimised"
    within sh -c "[ \"\$(xdotool getactivewindow)\" = $wizard ]" ||
      fail "$edition: the wizard is not the active window"
  else
    # Nothing can be minimised: the help screen is behind the wizard, which is the window
    # under the pointer still, and has the keyboard.
    within sh -c '[ "$(xdotool search --onlyvisible --name "^Brainsprout" | wc -l)" = 2 ]' ||
      fail "$edition: the help screen was not shown beside the wizard"
    within sh -c "xdotool getmouselocation --shell | grep -q '^WINDOW=$wizard\$'" ||
      fail "$edition: the help screen is in front of the wizard"
    [ "$(xdotool getwindowfocus)" = "$wizard" ] || fail "$edition: the wizard lost the keyboard"
  fi
  if since "$n" | grep -q -P '\tshow\tfrmHelp$'; then fail "$edition: the help screen was shown"; fi
  step Escape frmMain
  since "$n" | grep -q -P '\tkey\tfrmnamespell\t27$' || fail "$edition: Esc did not reach the wizard"
  if since "$n" | grep -q -P '\tkey\tfrmHelp\t'; then fail "$edition: a key reached the help screen"; fi
}

# edition program, screen size, reader, where the wizard's Help button is.
for row in "brsprout2 1280x1024 talemill3 940 240" "brsprout1 1024x768 talemill2 751 180" \
  "brsprout 800x600 talemill1 586 139"; do
  set -- $row
  edition=$1
  desktop "$2" || { fail "$edition: no X server with a window manager"; stop; continue; }
  if start "$1" frmMain; then
    step w frmWordsDatbase
    step 1 frmWords
    step Escape frmMain
    step s frmSpellDatBase
    step 1 frmSpell
    step Escape frmMain
    step h frmHelp
    step x frmMain
    step c frmSpell1DatBase
    step 1 frmnamespell
    wizard_help "$4" "$5"
  fi
  kill "$pid" && wait "$pid" 2>/dev/null || true
  pid=""
  edition=$3
  if start "$3" frmRead; then
    xdotool key w
    step m frmReadWM
    step Escape frmRead
    xdotool key p
    step a frmReadPA
    step Escape frmRead
  fi
  stop
done

# On a bare X server the same, unframed.
edition=brsprout
if desktop 800x600 bare && start brsprout frmMain; then
  step c frmSpell1DatBase
  step 1 frmnamespell
  wizard_help 586 139
else
  fail "bare X server: no main menu"
fi
stop

if [ "$failures" = 0 ]; then echo "7 passed, 0 failed"; else echo "$failures failed"; exit 1; fi
