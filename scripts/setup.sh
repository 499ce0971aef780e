#!/usr/bin/env bash
# Installs what Brainsprout needs to build, run and test, from Debian's packages.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev libfontconfig-dev libx11-dev
  libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format  # CI fails on code it would change
  fonts-liberation fonts-noto-color-emoji
  # The word videos: AVI and MP4 (good), their decoders (libav), MPEG program streams
  # (.mpg) and the H.264 parser (bad).
  gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-plugins-bad
  ffmpeg  # the real player's tests encode their MP4, MPEG and H.264 clips with it
  xdg-utils  # the help screen hands web pages and the read-me to the desktop
  xvfb openbox xdotool x11-utils  # the test of the programs on a desktop
)
if [ "${1:-}" = "--bench" ]; then
  # bench/run.sh: a private X server; XTest sends the keys of the run through the menus.
  packages+=(xvfb libxtst6)
fi
if [ "${1:-}" = "--demo" ]; then
  # The demo install folder's voices, songs, pictures and videos are made with these:
  # Festival's HTS voice speaks, espeak-ng sings the song's letters (and speaks when
  # Festival is missing).
  packages+=(festival festvox-us-slt-hts espeak-ng sox xvfb xdotool imagemagick)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Another package manager at work (the desktop's updater, a second install) holds the
# lock: wait for it, up to ten minutes, instead of failing at once.
wait_secs=600
apt() { apt-get -o DPkg::Lock::Timeout="$wait_secs" "$@"; }
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  # The package lists' lock is not covered by the option on every release: try again
  # while it is held, and fail at once on any other error.
  for waited in $(seq 0 10 "$wait_secs"); do
    if out=$(apt update -qq 2>&1); then break; fi
    if ! grep -q "Could not get lock" <<<"$out" || [ "$waited" -ge "$wait_secs" ]; then
      echo "$out" >&2
      exit 1
    fi
    [ "$waited" = 0 ] && echo "setup: waiting for another package manager to finish..." >&2
    sleep 10
  done
  apt install -y -qq --no-install-recommends "${missing[@]}"
fi
