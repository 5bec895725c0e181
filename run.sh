#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brimlow with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
brimlow_install_packages
brimlow_build -DBRIMLOW_BUILD_TESTS=OFF >&2
exec "${BRIMLOW_BUILD_DIR:-build}/bin/brimlow" "$@"
