#!/usr/bin/env bash
# Installs, builds and runs every test: headless, no real sound, a throw-away home.
#   --sanitize  builds a second tree (build-asan/, Debug) with AddressSanitizer and
#               UndefinedBehaviorSanitizer and runs the tests there; the first error ends
#               the test it happens in.
# CTest runs each test in a process of its own; the test program is also run whole, as one
# process, so that a fault one test leaves for a later one (a handler left behind, a window
# deleted later) shows. With BRAINSPROUT_NO_SKIPS=1 (CI) a skipped test fails the run.
# CTest's summary line ("N% tests passed, ...") is the last line printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
       XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
  # The toolkit and fontconfig keep caches for the life of the process on purpose: leaks
  # at exit are not looked for. Every other error stops the test that makes it. (The
  # test list is read from the test program while building, so these hold from here on.)
  export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAINSPROUT_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$flags" >/dev/null
  cmake --build "$build" -j"$(nproc)"
else
  build=build
  bash scripts/build.sh
fi
cd "$build"
whole=passed
tests/brainsprout_tests --gtest_brief=1 >whole.log 2>&1 || whole=failed
echo "the test program run whole, in one process: $whole"
[ "$whole" = passed ] || tail -n 60 whole.log
# The summary line is held back to the end, after any list of failed tests.
ctest --output-on-failure -j"$(nproc)" 2>&1 | tee ctest.log |
  awk '/^[0-9]+% tests passed/ { summary = $0; next } { print } END { if (summary != "") print summary }'
if [ "${BRAINSPROUT_NO_SKIPS:-}" = 1 ] && grep -q '(Skipped)' ctest.log; then
  echo "skipped tests (the set-up installs what every test needs):" >&2
  grep '(Skipped)' ctest.log >&2
  exit 1
fi
[ "$whole" = passed ]
