#!/usr/bin/env bash
# Sets everything up, builds the plug-in with its tests and runs them all under a virtual X display.
set -euo pipefail
BUILD_DIR="${BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-tests}"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
fetch_juce
configure_and_build "${BUILD_TYPE:-Release}" -DMV_BUILD_TESTS=ON "$@"

cd "$BUILD_DIR"
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j "$JOBS" --timeout 900
