#!/usr/bin/env bash
# Shared set-up: Debian packages, JUCE 8 into a per-user cache, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/marsel-verantic"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JUCE_VERSION="8.0.6+ds-2"
JOBS="$(nproc 2>/dev/null || echo 2)"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$JOBS}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_DIR="${CCACHE_DIR:-$CACHE_DIR/ccache}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

PACKAGES=(build-essential cmake pkg-config dpkg-dev ccache
          libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxcomposite-dev
          libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev libgl-dev
          libpng-dev libjpeg-dev zlib1g-dev libflac-dev libvorbis-dev libogg-dev
          libcurl4-openssl-dev libgtk-3-dev
          xvfb xauth googletest libgtest-dev libbenchmark-dev debian-archive-keyring)

APT_UPDATED=0
apt_update_once() {
    if [ "$APT_UPDATED" -eq 0 ]; then as_root apt-get update -qq; APT_UPDATED=1; fi
}

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        apt_update_once
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# JUCE 8 from Debian's trixie source package; the mirror comes from this machine's own apt configuration.
fetch_juce() {
    if [ -n "${JUCE_DIR:-}" ]; then return; fi
    local dest="$CACHE_DIR/juce-8.0.6+ds"
    if [ -f "$dest/CMakeLists.txt" ]; then JUCE_DIR="$dest"; return; fi
    mkdir -p "$CACHE_DIR"
    apt_update_once
    local mirror
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' | grep -v security | head -n1)
    local tmp; tmp=$(mktemp -d); mkdir -p "$tmp/lists/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main" > "$tmp/sources.list"
    local opts=(-o "Dir::Etc::sourcelist=$tmp/sources.list" -o Dir::Etc::sourceparts=/nonexistent -o "Dir::State::Lists=$tmp/lists")
    apt-get "${opts[@]}" update -qq
    local work; work=$(mktemp -d "$CACHE_DIR/fetch.XXXXXX")
    (cd "$work" && apt-get "${opts[@]}" source -qq "juce=$JUCE_VERSION")
    rm -rf "$dest"; mv "$work/juce-8.0.6+ds" "$dest"; rm -rf "$work" "$tmp"
    JUCE_DIR="$dest"
}

configure_and_build() {
    local build_type="${1:-Release}"; shift || true
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$build_type" -DJUCE_DIR="$JUCE_DIR" \
          -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    cmake --build "$BUILD_DIR" --parallel "$JOBS"
}
