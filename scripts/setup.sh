#!/usr/bin/env bash
# Prepares a fresh Debian 12 machine for Velmora and builds it:
# installs the missing packages, puts the font in place, configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
# VELMORA_TARGET=velmora builds the game alone (the run command); by default everything.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shift || true

packages=(cmake g++ libgtest-dev
          libglfw3-dev libglew-dev libassimp-dev libsoil-dev libstb-dev libfreetype-dev libglm-dev
          xvfb xdotool imagemagick x11-utils libgl1-mesa-dri fonts-liberation2 python3 valgrind
          libopenal-dev libopenal1 libsndfile1-dev sox zlib1g-dev libjpeg-dev clang libclang-rt-14-dev
          dpkg-dev lintian desktop-file-utils appstream ccache lld)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The game reads its font as Persistence/Fonts/arial.ttf; Liberation Sans has Arial's metrics.
font_src=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
font_dst="$root/Persistence/Fonts/arial.ttf"
if ! cmp -s "$font_src" "$font_dst"; then
    mkdir -p "$(dirname "$font_dst")"
    cp "$font_src" "$font_dst"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" ${VELMORA_TARGET:+--target "$VELMORA_TARGET"}
