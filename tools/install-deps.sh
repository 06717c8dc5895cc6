#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests build on; does nothing when they are all present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libbullet-dev libsdl2-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libjemalloc-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
  python3 libegl-mesa0 libgl1-mesa-dri libglx-mesa0 xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
