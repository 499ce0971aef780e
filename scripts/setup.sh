#!/usr/bin/env bash
# Installs what Brainsprout needs to build, run and test, from Debian's packages.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev libfontconfig-dev libx11-dev
  libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-noto-color-emoji
  gstreamer1.0-plugins-good gstreamer1.0-libav
  xdg-utils  # the help screen hands web pages and the read-me to the desktop
)
if [ "${1:-}" = "--bench" ]; then
  # bench/run.sh: a private X server; XTest sends the keys of the run through the menus.
  packages+=(xvfb libxtst6)
fi
if [ "${1:-}" = "--demo" ]; then
  # The demo install folder's voices, songs, pictures and videos are made with these:
  # Festival's HTS voice speaks, espeak-ng sings the song's letters (and speaks when
  # Festival is missing).
  packages+=(festival festvox-us-slt-hts espeak-ng sox ffmpeg xvfb xdotool imagemagick)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
