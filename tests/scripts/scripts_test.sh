#!/usr/bin/env bash
# The set-up scripts as a parent meets them, with the package manager and the build tool
# replaced by stand-ins that write down how they were called.
# Usage: scripts_test.sh <source folder>
set -euo pipefail
src=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passed=$((passed + 1)); }

stubs="$work/stubs"
mkdir -p "$stubs"
log="$work/log"
stub() {  # stub <name> <body>
  printf '#!/usr/bin/env bash\necho "%s $*" >>"%s"\n%s\n' "$1" "$log" "$2" >"$stubs/$1"
  chmod +x "$stubs/$1"
}
stub sleep ''
stub cmake ''

# 1. A package manager that holds the lock for a while: setup waits, then installs, and
#    every call may wait for the lock itself.
: >"$log"
stub dpkg-query 'exit 1'
stub apt-get 'if [ "${*: -1}" = "-qq" ] && [ "$3" = update ]; then
  n=$(grep -c " update" "'"$log"'"); if [ "$n" -lt 3 ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 42 (apt-get)" >&2; exit 100; fi; fi'
if PATH="$stubs:$PATH" bash "$src/scripts/setup.sh" >/dev/null 2>&1; then
  updates=$(grep -c '^apt-get .* update' "$log" || true)
  installs=$(grep -c '^apt-get .* install' "$log" || true)
  [ "$updates" = 3 ] && [ "$installs" = 1 ] || fail "setup: $updates updates, $installs installs"
  if grep '^apt-get' "$log" | grep -v -q -- '-o DPkg::Lock::Timeout=600'; then
    fail "setup: a package manager call that does not wait for the lock"
  fi
  pass
else
  fail "setup gave up while the lock was held"
fi

# 2. Any other failure of the package manager ends setup at once.
: >"$log"
stub apt-get 'if [ "$3" = update ]; then echo "E: Failed to fetch" >&2; exit 100; fi'
if PATH="$stubs:$PATH" bash "$src/scripts/setup.sh" >/dev/null 2>&1; then
  fail "setup: a failed update reported as success"
else
  [ "$(grep -c '^apt-get' "$log")" = 1 ] && pass || fail "setup: retried an error that is no lock"
fi

# 3. run.sh builds the programs (every edition of both) and the demo tool only, then starts
#    the program.
repo="$work/repo"
mkdir -p "$repo/tools" "$repo/build/apps"
cp -r "$src/scripts" "$repo/"
printf '#!/usr/bin/env bash\necho "make_demo" >>"%s"\n' "$log" >"$repo/tools/make_demo.sh"
printf '#!/usr/bin/env bash\necho "brsprout2 started" >>"%s"\n' "$log" >"$repo/build/apps/brsprout2"
chmod +x "$repo/tools/make_demo.sh" "$repo/build/apps/brsprout2"
stub dpkg-query 'echo "install ok installed"'
: >"$log"
if PATH="$stubs:$PATH" HOME="$work/home" bash "$repo/scripts/run.sh" >/dev/null 2>&1; then
  builds=$(grep '^cmake --build' "$log" || true)
  if [ "$(wc -l <<<"$builds")" = 1 ] && grep -q -- '--target programs brainsprout_demo$' <<<"$builds"; then
    pass
  else
    fail "run.sh builds: $builds"
  fi
  grep -q '^brsprout2 started' "$log" || fail "run.sh did not start the program"
else
  fail "run.sh failed"
fi

# 4. A plain configure builds no benchmarks, and the target "programs" is every program
#    file of both programs.
if cmake -S "$src" -B "$work/cfg" -G Ninja -DBRAINSPROUT_TESTS=OFF >/dev/null 2>&1; then
  if grep -q '^BRAINSPROUT_BENCH:BOOL=OFF$' "$work/cfg/CMakeCache.txt" &&
     ! grep -q 'bs_bench' "$work/cfg/build.ninja"; then
    pass
  else
    fail "benchmarks are built by default"
  fi
  deps=$(ninja -C "$work/cfg" -t query apps/programs 2>/dev/null)
  for p in brsprout2 brsprout1 brsprout talemill3 talemill2 talemill1; do
    grep -q "apps/$p\$" <<<"$deps" || fail "the programs target lacks $p"
  done
else
  fail "configure failed"
fi

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
