#!/usr/bin/env bash
# Builds the Debian package of the working tree with dpkg-buildpackage: out/varnel_<version>_<arch>.deb,
# with its debug symbols, .buildinfo and .changes beside it. The build runs in a copy of the
# tree in a temporary directory, so neither the tree nor its parent directory collects build
# products.
#
# DEB_BUILD_OPTIONS is passed on: "nocheck" neither builds nor runs the tests (the package
# build then needs none of the test tools), "parallel=N" sets the build jobs (default: one per
# core).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh --package

options=${DEB_BUILD_OPTIONS:-}
[[ " $options " == *" parallel="* ]] || options="$options parallel=$(nproc)"
export DEB_BUILD_OPTIONS=${options# }
profiles=()
[[ " $DEB_BUILD_OPTIONS " == *" nocheck "* ]] && profiles=(-Pnocheck)

version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source=$work/varnel-$version
mkdir "$source"
tar --exclude-vcs --exclude='./build*' --exclude=./out --exclude=./.cache -cf - . |
    tar -C "$source" -xf -

(cd "$source" && dpkg-buildpackage -b -us -uc "${profiles[@]}")

mkdir -p out
rm -f out/varnel_* out/varnel-dbgsym_*
cp "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes out/
echo "Built $(ls out/varnel_*.deb) in $SECONDS s"
