#!/usr/bin/env bash
# The real program from outside: started on Qt's offscreen platform with a screen of a
# given size, it is watched through its trace file (BRAINSPROUT_TRACE).
# Usage: real_program_test.sh <folder of the built programs>
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

screen() {  # a config of the offscreen platform with one screen of the given size
  printf '{"screens":[{"name":"s","x":0,"y":0,"width":%s,"height":%s,"logicalDpi":96,"dpr":1}]}' "$1" "$2" \
    >"$work/screen-$1x$2.json"
  echo "offscreen:configfile=$work/screen-$1x$2.json"
}

# Waits (at most 10 s) until the trace has a line matching the pattern.
await() {
  for _ in $(seq 200); do
    grep -q -P "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# 1. On its own screen the 1280x1024 edition creates the word files and shows the menu.
drive="$work/drive1"
mkdir -p "$drive/twdemo/wd"
BRAINSPROUT_DRIVE_C="$drive" BRAINSPROUT_TRACE="$work/t1" QT_QPA_PLATFORM=$(screen 1280 1024) \
  "$bin/brsprout2" 2>/dev/null &
pid=$!
if await "$work/t1" '\tshow\tfrmMain$'; then
  grep -q -P '^\d+\.\d{3}\tstartup\tbrsprout2\t1280x1024$' "$work/t1" || fail "startup line"
  for f in wd2 wd3 wd4 wd5; do
    [ "$(stat -c %s "$drive/twdemo/wd/$f.ddt")" = 20979 ] || fail "$f.ddt is not 999 records"
  done
  [ "$(head -c 12 "$drive/twdemo/wd/datab.ddt")" = "1           " ] || fail "datab.ddt"
else
  fail "the 1280x1024 edition did not show its main menu"
fi
kill "$pid" && wait "$pid" 2>/dev/null || true
pid=""

# 2. On an 800x600 screen it starts exactly the 800x600 edition, writes nothing and ends.
progs="$work/programs"
mkdir -p "$progs"
cp "$bin/brsprout2" "$progs/"
printf '#!/bin/sh\necho started >>"%s"\n' "$work/started" >"$progs/brsprout"
chmod +x "$progs/brsprout"
drive="$work/drive2"
mkdir -p "$drive/twdemo/wd"
status=0
BRAINSPROUT_DRIVE_C="$drive" BRAINSPROUT_TRACE="$work/t2" QT_QPA_PLATFORM=$(screen 800 600) \
  timeout 20 "$progs/brsprout2" 2>/dev/null || status=$?
[ "$status" = 0 ] || fail "the hand-over did not end the program normally ($status)"
grep -q -P '\tspawn\tc:\\\\twdemo\\\\brsprout\.exe\t.*/brsprout\tok$' "$work/t2" || fail "no spawn line"
[ "$(tail -n 1 "$work/t2" | cut -f2)" = end ] || fail "end is not the last line"
grep -q -P '\tshow\t' "$work/t2" && fail "a window was shown"
await "$work/started" started || fail "the 800x600 edition was not started"
[ "$(wc -l <"$work/started")" = 1 ] || fail "more than one program started"
[ -z "$(ls -A "$drive/twdemo/wd")" ] || fail "a handed-over start wrote files"

# 3. Desktop scaling changes nothing: with QT_SCALE_FACTOR=2 on a 1280x1024 screen the
# edition still measures 1280x1024 device pixels and goes on, and the drive folder may be
# given relative to the folder the program starts in.
mkdir -p "$work/drive3/twdemo/wd"
(cd "$work" && BRAINSPROUT_DRIVE_C=drive3 BRAINSPROUT_TRACE="$work/t3" QT_SCALE_FACTOR=2 \
  QT_QPA_PLATFORM=$(screen 1280 1024) exec "$bin/brsprout2" 2>/dev/null) &
pid=$!
if await "$work/t3" '\tshow\tfrmMain$'; then
  grep -q -P '^\d+\.\d{3}\tstartup\tbrsprout2\t1280x1024$' "$work/t3" || fail "scaled startup line"
  grep -q -P '\tspawn\t' "$work/t3" && fail "a scaled screen handed over"
  [ -f "$work/drive3/twdemo/wd/wd2.ddt" ] || fail "relative drive folder: no first run"
else
  fail "with QT_SCALE_FACTOR=2 the 1280x1024 edition did not show its main menu"
fi
kill "$pid" && wait "$pid" 2>/dev/null || true
pid=""

if [ "$failures" = 0 ]; then echo "3 passed, 0 failed"; else echo "$failures failed"; exit 1; fi
