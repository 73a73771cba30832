#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Varnel needs; with
# --package also what building and checking its Debian package needs.
# Installs nothing when all are present; uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev libgif-dev gnome-cards-data
    # The record of every game (SQLite through Qt SQL) and its pictures (Qt Charts, whose
    # CMake package needs Qt OpenGL's).
    libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
    # Network play: the table server and its clients speak WebSocket.
    qt6-websockets-dev
    xvfb xauth xdotool x11-utils scrot desktop-file-utils libglib2.0-bin appstream
    # The end-to-end test reads the window through its accessibility tree, on a D-Bus session
    # of its own.
    dbus-daemon at-spi2-core python3-pyatspi
    # The fuzz targets (scripts/fuzz.sh): clang and its libFuzzer runtime.
    clang libclang-rt-14-dev
)
if [[ "${1:-}" == --package ]]; then
    # dpkg-buildpackage and dh; lintian; debootstrap for the clean root the check installs in.
    packages+=(dpkg-dev debhelper lintian debootstrap)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
