#!/usr/bin/env bash
# Builds the Debian package from build/ (or $BUILD_DIR; arguments go to CMake) into
# <build>/package/ and checks what it holds (scripts/check-package.sh). Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
./scripts/install-deps.sh
BUILD_DIR="$dir" ./scripts/build.sh "$@" >/dev/null
out="$(cd "$dir" && pwd)/package"
rm -rf "$out"
(cd "$dir" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/eggsling_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
./scripts/check-package.sh "$deb" "$PWD"
echo "$deb"
