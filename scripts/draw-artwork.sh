#!/usr/bin/env bash
# Redraws the five images in resources/ with the program in tools/ (deterministic: unchanged drawing code
# writes identical files). Pass --preview to also write a sheet for looking at them, build/artwork-preview.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

fetch_juce
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DJUCE_DIR="$JUCE_DIR" \
      -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > /dev/null
cmake --build "$BUILD_DIR" --target MarselVeranticDrawArtwork --parallel "$JOBS"
tool="$(find "$BUILD_DIR/tools" -type f -name MarselVeranticDrawArtwork -perm -u+x | head -n1)"
if [ "${1:-}" = "--preview" ]; then
    "$tool" "$ROOT/resources" --preview "$BUILD_DIR/artwork-preview.png"
else
    "$tool" "$ROOT/resources"
fi
