#!/usr/bin/env bash
# Makes the demo install folder "twdemo" in the drive folder the programs use
# ($BRAINSPROUT_DRIVE_C, else $XDG_DATA_HOME/brainsprout/drive_c): every recording,
# picture, video, word list and document they read. Only what is missing is made and no
# file is ever replaced, so a second run changes nothing and a user's word lists stay.
# Needs the packages of `bash scripts/setup.sh --demo`. `--respeak` has every recording and
# video with a voice in it spoken again (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
drive="${BRAINSPROUT_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/brainsprout/drive_c}"
missing=()
for p in espeak-ng sox ffmpeg; do command -v "$p" >/dev/null || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "make_demo: ${missing[*]} not installed; run: bash scripts/setup.sh --demo" >&2
  exit 1
fi
if [ ! -f build/build.ninja ] && [ ! -f build/Makefile ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" >/dev/null
fi
cmake --build build --target brainsprout_demo >/dev/null
mkdir -p "$drive"
exec build/tools/brainsprout_demo --jobs "$(nproc)" "$@" "$drive"
