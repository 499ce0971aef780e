#!/usr/bin/env bash
# The real story readers from outside: each edition's file lies beside the main program's,
# starts on Qt's offscreen platform and shows its menu (watched through its trace file).
# Usage: real_reader_test.sh <folder of the built programs>
set -euo pipefail
bin="$1"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

await() {  # at most 10 s for a trace line matching the pattern
  for _ in $(seq 200); do
    grep -q -P "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

for pair in "brsprout2 talemill3" "brsprout1 talemill2" "brsprout talemill1"; do
  set -- $pair
  [ -x "$bin/$1" ] || fail "no main program $1"
  [ -x "$bin/$2" ] || fail "no story reader $2 beside $1"
  drive="$work/drive-$2"
  mkdir -p "$drive/twdemo/st" "$drive/twdemo/wv"
  BRAINSPROUT_DRIVE_C="$drive" BRAINSPROUT_TRACE="$work/$2" "$bin/$2" 2>/dev/null &
  pid=$!
  if await "$work/$2" '\tshow\tfrmRead$'; then
    grep -q -P "^\d+\.\d{3}\tstartup\t$2\t" "$work/$2" || fail "$2: startup line"
    grep -q -P '\tshow\tfrmMain$' "$work/$2" && fail "$2: its start screen was shown"
  else
    fail "$2 did not show its menu"
  fi
  kill "$pid" && wait "$pid" 2>/dev/null || true
  pid=""
done

if [ "$failures" = 0 ]; then echo "3 passed, 0 failed"; else echo "$failures failed"; exit 1; fi
