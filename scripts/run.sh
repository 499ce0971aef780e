#!/usr/bin/env bash
# Installs, builds the programs and the demo tool (the tests and benchmarks are built by
# their own commands), prepares the drive folder and starts the 1280x1024 main program.
# The drive folder is $BRAINSPROUT_DRIVE_C, or ~/.local/share/brainsprout/drive_c.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --demo
bash scripts/build.sh programs brainsprout_demo
drive="${BRAINSPROUT_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/brainsprout/drive_c}"
export BRAINSPROUT_DRIVE_C="$drive"
if [ -x tools/make_demo.sh ]; then
  bash tools/make_demo.sh
else
  mkdir -p "$drive"/twdemo/{wv,ts,wd,av,gf,st}
fi
exec ./build/apps/brsprout2
