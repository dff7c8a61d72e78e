#!/usr/bin/env bash
# Sets everything up, builds the plug-in and installs the bundle where Linux hosts look for VST3 plug-ins.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
fetch_juce
configure_and_build Release -DMV_BUILD_TESTS=OFF -DMV_BUILD_BENCH=OFF

bundle="$BUILD_DIR/MarselVerantic_artefacts/Release/VST3/MARSEL VERANTIC.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/MARSEL VERANTIC.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed: $HOME/.vst3/MARSEL VERANTIC.vst3 (built at $bundle)"
