#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
brimlow_install_packages
brimlow_build -DBRIMLOW_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "${BRIMLOW_BUILD_DIR:-build}" --output-on-failure -j "$jobs"
