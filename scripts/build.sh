#!/usr/bin/env bash
# Configures and builds into build/ (Release unless BUILD_TYPE says otherwise): every
# target, or only the targets named, e.g. `bash scripts/build.sh brsprout2`.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
