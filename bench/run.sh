#!/usr/bin/env bash
# Builds an optimised tree (build-bench/) and runs every benchmark, each edition on a private
# X server of its own screen size (Xvfb) with SDL's dummy audio driver. Each figure is
# printed beside the same figure of a bare reference, as a ratio, with its target and the
# spread of its runs. Exit status: 0 all targets met, 1 a target missed, 2 a benchmark failed.
#   BENCH_RUNS     starts of each program for the start-up figures (default 20)
#   BENCH_PASSES   tours of each program and of its reference for the switch figures, and
#                  key-to-sound rounds (default 3)
#   BENCH_WHOLE    tours of the whole main program, memory included (default 3)
#   BENCH_SETTLE   seconds on the main menu after the last video before memory is read (20)
#   BENCH_PRESSES  screen switches of the in-process diagnostic (default 200)
#   BENCH_DISPLAY  the X display number to use (default: the first free one)
#   BENCH_PATIENCE how much longer than on an idle machine to wait for a program (default:
#                  from the load per CPU at the start, 1x to 6x)
#   BENCH_DEBUG=1  the start-up bench tells each start
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAINSPROUT_TESTS=OFF -DBRAINSPROUT_BENCH=ON >/dev/null
cmake --build build-bench -j"$(( $(nproc) > 4 ? 4 : $(nproc) ))"

tmp=$(mktemp -d)
xvfb=""
stop_display() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    xvfb=""
}
cleanup() {
    stop_display
    rm -rf "$tmp"
}
trap cleanup EXIT
# A display of its own of the given size: nothing else on the screen; the first free number,
# or BENCH_DISPLAY's on a machine where display numbers are shared out.
use_display() {
    stop_display
    rm -f "$tmp/display"
    if [ -n "${BENCH_DISPLAY:-}" ]; then
        Xvfb ":$BENCH_DISPLAY" -screen 0 "$1x24" -nolisten tcp 2>"$tmp/xvfb.log" &
        xvfb=$!
        for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$BENCH_DISPLAY" ] && break; sleep 0.05; done
        echo "$BENCH_DISPLAY" >"$tmp/display"
    else
        Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
        xvfb=$!
        for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
    fi
    [ -s "$tmp/display" ] && kill -0 "$xvfb" 2>/dev/null ||
        { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 2; }
    export DISPLAY=":$(head -n1 "$tmp/display")"
}
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset BRAINSPROUT_TRACE

started=$(date +%s)
echo "Brainsprout benchmarks: $(git rev-parse --short HEAD 2>/dev/null || echo '?'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
run() {
    local rc=0
    "$@" || rc=$?
    if [ "$rc" -gt "$status" ]; then status=$rc; fi
}
b=build-bench
# The demo install: real recordings (with their lead silence), pictures and word lists.
$b/tools/brainsprout_demo --jobs 4 "$tmp/demo" >/dev/null
outside() {  # <main program> <reader> <passes>
    run $b/bench/bs_bench_outside "$b/apps/$1" "$b/apps/$2" $b/bench/bs_ref_switch \
        $b/bench/bs_ref_sound $b/bench/bs_bare_window $b/bench/bs_cue_schedule \
        $b/bench/bs_ref_video "$tmp/demo" "$3"
}
use_display 1280x1024
BENCH_SECTIONS=whole outside brsprout2 talemill3 "${BENCH_WHOLE:-3}"
BENCH_SECTIONS=reader,clip,idle,sound,cues outside brsprout2 talemill3 "${BENCH_PASSES:-3}"
run $b/bench/bs_bench_startup $b/apps/brsprout2 $b/bench/bs_bare_window "$tmp/demo" "${BENCH_RUNS:-20}"
run $b/bench/bs_bench_inproc "${BENCH_PRESSES:-200}"
run $b/bench/bs_bench_wordfile --benchmark_min_time=0.2
use_display 1024x768
BENCH_SECTIONS=switch,reader outside brsprout1 talemill2 "${BENCH_PASSES:-3}"
use_display 800x600
BENCH_SECTIONS=switch,reader outside brsprout talemill1 "${BENCH_PASSES:-3}"
echo
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg); $(( ($(date +%s) - started) / 60 )) min"
case $status in
    0) echo "All targets met." ;;
    1) echo "A target was MISSED (see above)." ;;
    *) echo "A benchmark failed." ;;
esac
exit "$status"
