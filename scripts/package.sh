#!/usr/bin/env bash
# Builds the Debian packages, the game's and the board lab's, in build-package/ (or $BUILD_DIR;
# arguments go to CMake) into <build>/package/, with the hardening flags Debian builds with
# (dpkg-buildflags: fortify, stack protector, relro and bind-now; the compiler makes PIE by
# default). Checks what the game's package holds (scripts/check-package.sh) and runs lintian on
# both; any error or warning fails. Prints the game package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-package}
./scripts/install-deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
BUILD_DIR="$dir" ./scripts/build.sh -DEGGSLING_TESTS=OFF -DEGGSLING_BENCH=OFF \
  -DEGGSLING_SCREENSHOTS=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" "$@" >/dev/null
out="$(cd "$dir" && pwd)/package"
rm -rf "$out"
(cd "$dir" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/eggsling_*.deb "$out"/eggsling-lab_*.deb)
for deb in "${debs[@]}"; do
  [ -f "$deb" ] || { echo "package.sh: cpack made no $(basename "$deb")" >&2; exit 1; }
done
./scripts/check-package.sh "${debs[0]}" "$PWD"
lintian --pedantic --display-info --fail-on error,warning "${debs[@]}" >&2
echo "${debs[0]}"
