#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Sourced by run.sh and test.sh.
set -euo pipefail

BRIMLOW_PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-private-dev qt6-svg-dev libqt6sql6-sqlite
  qt6-l10n-tools qt6-tools-dev-tools qt6-image-formats-plugins
  libgl-dev libxkbcommon-dev libxcb1-dev libxcb-xtest0-dev libx11-dev libx11-xcb-dev libxext-dev
  libmagick++-dev libtiff-dev libsqlite3-dev sqlite3 liblz4-dev libheif-dev libavif-dev libopenexr-dev libopenjp2-7-dev libjpeg-dev libpng-dev zlib1g-dev libspnav-dev nettle-dev libfontconfig-dev
  qt6-translations-l10n fonts-open-sans fonts-wqy-microhei xvfb xauth
)
# Only the optional fuzz build (-DBRIMLOW_BUILD_FUZZ=ON) needs: clang libclang-rt-14-dev

brimlow_install_packages() {
  local missing=()
  for p in "${BRIMLOW_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

brimlow_build() {
  local build_dir="${BRIMLOW_BUILD_DIR:-build}"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$build_dir" -j "$jobs"
}
