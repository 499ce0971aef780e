#!/usr/bin/env bash
# Builds an optimised tree (build-bench/) and runs every benchmark on a private X server
# (Xvfb, 1280x1024) with SDL's dummy audio driver. Each figure is printed beside the same
# figure of a bare reference, as a ratio, with its target. Exit status: 0 all targets met,
# 1 a target missed, 2 a benchmark failed.
#   BENCH_RUNS     starts of each program for the start-up figures (default 20)
#   BENCH_PASSES   tours of the program and of its reference for the outside figures (default 5)
#   BENCH_PRESSES  screen switches of the in-process diagnostic (default 200)
#   BENCH_DEBUG=1  the start-up bench tells each start
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAINSPROUT_TESTS=OFF -DBRAINSPROUT_BENCH=ON >/dev/null
cmake --build build-bench -j"$(( $(nproc) > 4 ? 4 : $(nproc) ))"

tmp=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
# A display of its own: nothing else on the screen, and the first free number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset BRAINSPROUT_TRACE

echo "Brainsprout benchmarks: $(git rev-parse --short HEAD 2>/dev/null || echo '?'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
run() {
    local rc=0
    "$@" || rc=$?
    if [ "$rc" -gt "$status" ]; then status=$rc; fi
}
# The demo install: real recordings (with their lead silence), pictures and word lists.
build-bench/tools/brainsprout_demo --jobs 4 "$tmp/demo" >/dev/null
run build-bench/bench/bs_bench_outside build-bench/apps/brsprout2 build-bench/apps/talemill3 \
    build-bench/bench/bs_ref_switch build-bench/bench/bs_ref_sound build-bench/bench/bs_bare_window \
    build-bench/bench/bs_cue_schedule build-bench/bench/bs_ref_video "$tmp/demo" "${BENCH_PASSES:-5}"
run build-bench/bench/bs_bench_startup build-bench/apps/brsprout2 build-bench/bench/bs_bare_window "${BENCH_RUNS:-20}"
run build-bench/bench/bs_bench_inproc "${BENCH_PRESSES:-200}"
run build-bench/bench/bs_bench_wordfile --benchmark_min_time=0.2
echo
case $status in
    0) echo "All targets met." ;;
    1) echo "A target was MISSED (see above)." ;;
    *) echo "A benchmark failed." ;;
esac
exit "$status"
