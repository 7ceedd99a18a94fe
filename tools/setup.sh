#!/usr/bin/env bash
# Installs the Debian packages that the build, the asset tools and the tests need.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libtinyxml-dev nlohmann-json3-dev zlib1g-dev
  libcairo2-dev libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
  fonts-liberation fonts-dejavu-core
  tiled xvfb xauth
  default-jdk-headless
  clang libclang-rt-14-dev lld
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
